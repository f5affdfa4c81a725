#pragma once

#include <QString>

namespace duvuved {

// What a file dropped on the window is to the program, from its name and, for a JSON file,
// the kind it names at its start: what opens it, or nothing.
enum class DroppedFile { Photo, Analysis, CategorySet, FaunaCatalog, FloraCatalog, Other };

// A photograph by the extensions the image dialog lists, in any case; a ".json" file by its
// "fileType". Only regular files are anything but Other, and a file of any size answers at
// once.
DroppedFile droppedFileKind(const QString &path);

QString toString(DroppedFile kind);

} // namespace duvuved
