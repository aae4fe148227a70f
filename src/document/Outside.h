#pragma once

// The program's seams to the world outside it: the printer, the message box,
// the clipboard and the starting of other programs. The commands talk only to
// these interfaces; the program hands them the real implementations
// (RealPrinter, RealMessageBox, RealClipboard, RealLauncher) and tests hand
// them scripted stand-ins.

#include <QImage>
#include <QString>
#include <QStringList>

// The system's default printer.
class Printer {
  public:
    virtual ~Printer() = default;
    // Prints one page with `image` at its own physical size (its pixels at 96
    // per inch), its top-left corner at the top-left of the printable area.
    // No dialog. Returns false when there is no default printer or the page
    // could not be painted or handed to it.
    virtual bool printImage(const QImage& image) = 0;
};

// A modal message box with an OK button only and no icon.
class MessageBox {
  public:
    virtual ~MessageBox() = default;
    // Returns once the user has pressed OK.
    virtual void inform(const QString& title, const QString& text) = 0;
};

// The system clipboard, seen as holding a bitmap or not.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    // Replaces the clipboard's content with `image`.
    virtual void putImage(const QImage& image) = 0;
    // True exactly when image() would give a non-null image.
    virtual bool hasBitmap() const = 0;
    // The clipboard's bitmap, or a null image when it holds none, holds one
    // that cannot be decoded, or holds one over the size limits.
    virtual QImage image() const = 0;
};

// Starts other programs without waiting for or watching them.
class Launcher {
  public:
    virtual ~Launcher() = default;
    // Returns false when the program could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments = {}) = 0;
};
