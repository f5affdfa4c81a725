#pragma once

#include <QByteArrayView>

namespace duvuved {

// The small JPEG a camera stores in a photo's Exif block as its thumbnail, if there is one:
// found by walking the markers before the image data to the Exif block, then its second
// directory's offset and length of the thumbnail. Every offset and length is checked against
// the bytes there are; anything unexpected gives none. The bytes are a view into `jpeg`.
QByteArrayView exifThumbnail(QByteArrayView jpeg);

} // namespace duvuved
