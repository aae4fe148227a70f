#pragma once

#include "engine/DrawState.h"
#include "palette/PaletteForm.h"

#include <QImage>
#include <QMdiArea>
#include <QStyle>
#include <QStyleOptionSlider>

// A palette panel in a workspace of its own, made by create(), with a fresh
// colour table and drawing state.
struct PaletteFixture {
    palette::PaletteState palette;
    engine::DrawState drawing;
    QMdiArea area;
    palette::PaletteForm* form = nullptr;

    PaletteFixture() {
        palette::fillPaletteTable(palette);
        area.resize(400, 600);
        area.show();
    }
    palette::PaletteForm& create() {
        form = new palette::PaletteForm(palette, drawing);
        area.addSubWindow(form);
        form->show();
        return *form;
    }
};

// The colour a box shows on screen, from its middle.
inline QRgb shownColor(QWidget* box) {
    const QImage shot = box->grab().toImage();
    return shot.pixel(shot.width() / 2, shot.height() / 2) | 0xff000000u;
}

// Where a part of the slider (thumb, arrow) is, in the slider's coordinates.
inline QRect sliderPart(palette::ComponentSlider* slider, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.upsideDown = slider->invertedAppearance();
    return slider->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, slider);
}
