#pragma once

#include <QProxyStyle>

class QStyleOptionTitleBar;

namespace toolwindow {

// The caption of the fixed tool windows: the toolkit's title bar and close box
// without the system-menu icon at its left. The title takes the icon's room, and
// there the caption acts as caption (a drag moves the window), so no click,
// double click or key opens or runs a system menu.
//
// The title is drawn in the small caption font: the desktop's caption font, made
// smaller where the title would not fit between the caption's left end and the
// close box, down to the smallest size that stays legible; only below that is it
// cut short.
class ToolWindowStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& position,
                                     const QWidget* widget = nullptr) const override;

  private:
    // The title, whole, in the caption font on the caption's colours.
    void drawTitle(const QStyleOptionTitleBar& bar, QPainter* painter, const QWidget* widget) const;
};

} // namespace toolwindow
