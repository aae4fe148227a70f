#pragma once

#include <QButtonGroup>
#include <QObject>
#include <QRadioButton>
#include <array>

namespace brushpanel {

// A two-button option array, indices 0 and 1, index 0 selected at first. Every
// change of selection, by the user or by select(), reports the new index at once.
// The buttons are handed to a layout, which gives them their parent.
class OptionPair : public QObject {
    Q_OBJECT
  public:
    OptionPair(const QString& name, const QString& caption0, const QString& caption1,
               QObject* parent);

    std::array<QRadioButton*, 2> Opt;
    // Selects button `index` as a click of the user does.
    void select(int index) { Opt[size_t(index)]->setChecked(true); }

  signals:
    void chosen(int index);

  private:
    QButtonGroup m_group;
};

} // namespace brushpanel
