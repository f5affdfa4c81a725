#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace duvuved {

class Messages;

// Asks the user for a photograph; an empty path when the user cancels.
using ImageFileChooser = std::function<QString()>;

// The file name patterns of the photographs the program reads (JPEG, PNG, TIFF, WebP, BMP,
// GIF), in lower and upper case, since cameras often write upper-case extensions.
QStringList imageFilePatterns();

// Where the chooser opens: `lastFolder` while it exists, else the user's pictures folder,
// else the home folder.
QString imageChooserStartFolder(const QString &lastFolder);

// A chooser that opens the system's file dialog over `parent`, limited to image files. It starts
// in the folder of the last photograph chosen through it, else in the user's pictures folder.
ImageFileChooser dialogImageFileChooser(QWidget *parent, const Messages &messages);

} // namespace duvuved
