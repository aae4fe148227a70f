#pragma once

#include "engine/Brush.h"

namespace shell {

class MainMDI;

// Answers the brushes' questions from the program's windows: field texts from the
// brush panel, colours from the palette, the canvas menu and the undo history.
class ShellStrokeHost final : public engine::StrokeHost {
  public:
    explicit ShellStrokeHost(MainMDI& main) : m_main(main) {}

    QString fieldText(engine::Field field) override;
    void setFieldText(engine::Field field, const QString& text) override;
    bool isTicked(engine::Field field) override;
    engine::Color mainColor() override;
    engine::Color subColor() override;
    void showCanvasMenu(QPoint screenPos) override;
    void undoSnapshot() override;

  private:
    MainMDI& m_main;
};

} // namespace shell
