#pragma once

#include <QProxyStyle>

namespace toolwindow {

// The caption of the fixed tool windows: the toolkit's title bar and close box
// without the system-menu icon at its left. The title takes the icon's room, and
// there the caption acts as caption (a drag moves the window), so no click,
// double click or key opens or runs a system menu.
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
};

} // namespace toolwindow
