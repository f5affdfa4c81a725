#pragma once

#include <QByteArrayView>

namespace duvuved {

// Whether JPEG data reaches its end-of-image marker after the start of its scan. The JPEG
// decoder fills a cut-off photo with grey and reports success, so a truncated file is told
// apart here. Data that is not a JPEG passes (its own decoder judges it).
bool jpegLooksComplete(QByteArrayView data);

} // namespace duvuved
