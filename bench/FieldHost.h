#pragma once

#include "engine/Brush.h"

#include <QHash>
#include <QSet>

// The benchmarks' stroke host: field texts from a table, the ticked boxes and
// fixed colours; it records nothing, so it adds next to nothing to a figure.
class FieldHost : public engine::StrokeHost {
  public:
    QHash<engine::Field, QString> fields;
    QSet<engine::Field> ticked;
    engine::Color main = engine::Color::rgb(20, 40, 200);
    engine::Color sub = engine::Color::rgb(250, 200, 10);

    QString fieldText(engine::Field f) override { return fields.value(f); }
    void setFieldText(engine::Field f, const QString& text) override { fields[f] = text; }
    bool isTicked(engine::Field f) override { return ticked.contains(f); }
    engine::Color mainColor() override { return main; }
    engine::Color subColor() override { return sub; }
    void showCanvasMenu(QPoint) override {}
    void undoSnapshot() override {}
};
