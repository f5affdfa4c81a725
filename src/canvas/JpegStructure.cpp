#include "JpegStructure.h"

namespace duvuved {

bool jpegLooksComplete(QByteArrayView data)
{
    const auto byte = [&data](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    if (data.size() < 2 || byte(0) != 0xFF || byte(1) != 0xD8)
        return true;
    // Walk the marker segments up to the first start of scan (0xDA); thumbnails in the
    // metadata segments carry end markers of their own, so only what follows the scan counts.
    qsizetype i = 2;
    while (true) {
        while (i < data.size() && byte(i) == 0xFF)
            ++i; // fill bytes
        if (i + 2 >= data.size())
            return false;
        const unsigned char marker = byte(i);
        if (marker == 0xD9)
            return false; // end of image before any scan
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            ++i; // markers without a length
            continue;
        }
        const qsizetype length = (qsizetype(byte(i + 1)) << 8) | byte(i + 2);
        if (length < 2)
            return false;
        if (marker == 0xDA) {
            i += 1 + length;
            break;
        }
        i += 1 + length;
    }
    // The end-of-image marker must follow; a few cameras append bytes after it.
    for (qsizetype j = data.size() - 2; j >= i && j >= 0; --j)
        if (byte(j) == 0xFF && byte(j + 1) == 0xD9)
            return true;
    return false;
}

} // namespace duvuved
