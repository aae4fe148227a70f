/*
 * Builds the window that stores the undo pictures, one box above the other, and empties them
 * together with their figures.
 */
#include "document/UndoForm.h"

#include "engine/Units.h"

namespace document {

using engine::units::twipsToPixels;

UndoForm::UndoForm(QWidget* parent) : ToolWindow("UndoForm", Closing::KeepOnClose, parent) {
    auto* client = new QWidget;
    client->setFixedSize(twipsToPixels(1380), twipsToPixels(1965));
    PicNow = new ImageBox(client);
    PicNow->setObjectName("PicNow");
    PicNow->setGeometry(0, 0, twipsToPixels(1335), twipsToPixels(975));
    PicUndo = new ImageBox(client);
    PicUndo->setObjectName("PicUndo");
    // Starts at 960 twips while PicNow ends at 975, so the boxes overlap by 15 twips; this one
    // ends at 1935, inside the client's 1965.
    PicUndo->setGeometry(0, twipsToPixels(960), twipsToPixels(1335), twipsToPixels(975));
    setWidget(client);
    // Load
    setWindowTitle(QStringLiteral("アンドゥ"));
}

void UndoForm::emptyPictures() {
    PicUndo->setPicture(QImage());
    PicNow->setPicture(QImage());
    // Cleared with the pictures, so that the next UndoSnapshot() does not pair an empty PicUndo
    // with old figures.
    figuresUndo = engine::Figures();
    figuresNow = engine::Figures();
}

} // namespace document
