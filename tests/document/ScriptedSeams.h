#pragma once

#include "UndoFixture.h"
#include "document/CanvasAccess.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "platform/Launcher.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"

#include <QAction>
#include <QStringList>
#include <deque>
#include <functional>

// A file dialog that answers from a script: each entry is the path the user
// confirms, or an empty string for a cancel. It records the mode of each showing
// and the name it proposed.
class ScriptedDialog : public platform::FileDialog {
  public:
    std::deque<QString> answers;
    QStringList shown;    // "open", "save" or a save dialog's own title, in order
    QStringList proposed; // the file name each showing started with
    QString filter;
    std::function<void()> afterConfirm; // what happens once a path is confirmed
    QStringList ownFilters;             // the filter of each save dialog of another kind
    int chosenFilter = 0;               // the pair the user picks in those

    void setFilter(const QString& f) override { filter = f; }
    bool showOpen() override { return answer("open"); }
    bool showSave() override { return answer("save"); }
    QString fileName() const override { return m_name; }
    void setFileName(const QString& path) override { m_name = path; }
    std::optional<SaveChoice> showSaveAs(const QString& title, const QString& ownFilter,
                                         const QString& name) override {
        const QString kept = m_name;
        m_name = name;
        ownFilters << ownFilter;
        const bool confirmed = answer(title);
        const QString path = m_name;
        m_name = kept;
        if (!confirmed)
            return std::nullopt;
        return SaveChoice{path, chosenFilter};
    }

  private:
    bool answer(const QString& mode) {
        shown << mode;
        proposed << m_name;
        const QString a = answers.empty() ? QString() : answers.front();
        if (!answers.empty())
            answers.pop_front();
        if (a.isEmpty())
            return false;
        m_name = a;
        if (afterConfirm)
            afterConfirm();
        return true;
    }
    QString m_name;
};

class RecordingMessages : public platform::MessageBox {
  public:
    QStringList titles, texts;
    void inform(const QString& title, const QString& text) override {
        titles << title;
        texts << text;
    }
};

class ScriptedClipboard : public platform::Clipboard {
  public:
    QImage held;
    QString text; // what a text-only clipboard holds
    int clears = 0;
    void clear() override {
        ++clears;
        held = QImage();
        svg = {};
        text.clear();
    }
    platform::SvgSource svg; // how the held picture's SVG is made
    void putImage(const QImage& image, platform::SvgSource source) override {
        held = image;
        svg = std::move(source);
    }
    bool hasBitmap() const override { return !held.isNull(); }
    QImage image() const override { return held; }
};

class RecordingPrinter : public platform::Printer {
  public:
    bool works = true;
    QList<QImage> pages; // each page drawn at 96 pixels per inch, one a canvas pixel
    QStringList titles;
    bool printPage(const platform::CanvasPage& page, const QString& title) override {
        if (works) {
            QImage drawn(page.pixels, QImage::Format_RGB32);
            drawn.fill(Qt::black);
            QPainter painter(&drawn);
            page.paint(painter);
            painter.end();
            pages << drawn;
            titles << title;
        }
        return works;
    }
};

class RecordingLauncher : public platform::Launcher {
  public:
    bool works = true;
    QStringList started;
    bool startDetached(const QString& program, const QStringList&) override {
        started << program;
        return works;
    }
};

// A 60 x 40 white canvas in pixels with a real undo history and red strokes.
struct CanvasFixture : UndoFixture {
    CanvasFixture() : UndoFixture(QSize(60, 40), engine::Color::rgb(255, 0, 0)) {}
};
