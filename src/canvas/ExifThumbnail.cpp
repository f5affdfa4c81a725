/*
 * Finds the thumbnail JPEG stored inside a JPEG's Exif block. exifThumbnail walks the segment
 * markers after the start-of-image marker until it meets an APP1 segment that begins with the Exif
 * header, then passes that segment's TIFF body to thumbnailInTiff. That function uses TiffReader
 * to learn the byte order, follows the first directory's link to the second, and reads the
 * thumbnail's offset and length tags there. Any bounds or format mismatch gives an empty view, and
 * a found thumbnail is a slice of the input bytes.
 */
#include "ExifThumbnail.h"

#include <QtGlobal>

#include <cstdint>
#include <cstring>
#include <optional>

namespace duvuved {

namespace {

constexpr std::uint16_t kThumbnailOffsetTag = 0x0201;
constexpr std::uint16_t kThumbnailLengthTag = 0x0202;
constexpr std::uint16_t kShortType = 3;
constexpr std::uint16_t kLongType = 4;
// Each TIFF directory entry is 12 bytes: a 2-byte tag, a 2-byte type, a 4-byte count and a 4-byte
// value.
constexpr std::uint64_t kEntrySize = 12;

// The Exif block's TIFF structure, read in its own byte order; every read is bounds-checked.
class TiffReader
{
public:
    explicit TiffReader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool readByteOrder()
    {
        // Eight bytes hold the order mark, the magic number and the first directory's offset.
        if (m_bytes.size() < 8)
            return false;
        if (m_bytes.startsWith("II"))
            m_littleEndian = true;
        else if (m_bytes.startsWith("MM"))
            m_littleEndian = false;
        else
            return false;
        // The number 42 must read correctly in the chosen order, which checks the order mark
        // against the rest of the header.
        return u16(2) == 42;
    }

    std::optional<std::uint32_t> u16(std::uint64_t at) const
    {
        // Positions are 64-bit, so adding 2 to a 32-bit offset taken from the file cannot wrap
        // past this check.
        if (at + 2 > std::uint64_t(m_bytes.size()))
            return std::nullopt;
        const auto *p = reinterpret_cast<const unsigned char *>(m_bytes.data()) + at;
        return m_littleEndian ? std::uint32_t(p[0] | p[1] << 8) : std::uint32_t(p[0] << 8 | p[1]);
    }

    std::optional<std::uint32_t> u32(std::uint64_t at) const
    {
        // A 32-bit value is read as two 16-bit halves; in little-endian order the high half sits
        // at at + 2, in big-endian order at at.
        const auto high = u16(m_littleEndian ? at + 2 : at);
        const auto low = u16(m_littleEndian ? at : at + 2);
        if (!high || !low)
            return std::nullopt;
        return *high << 16 | *low;
    }

    QByteArrayView bytes() const { return m_bytes; }

private:
    QByteArrayView m_bytes;
    bool m_littleEndian = true;
};

// The entry's value when it is one short or long number.
std::optional<std::uint32_t> entryValue(const TiffReader &tiff, std::uint64_t entry)
{
    const auto type = tiff.u16(entry + 2);
    const auto count = tiff.u32(entry + 4);
    // The comparison is on the optional, so a count that could not be read also fails.
    if (!type || count != 1u)
        return std::nullopt;
    if (*type == kLongType)
        return tiff.u32(entry + 8);
    if (*type == kShortType)
        return tiff.u16(entry + 8);
    return std::nullopt;
}

QByteArrayView thumbnailInTiff(QByteArrayView bytes)
{
    TiffReader tiff(bytes);
    if (!tiff.readByteOrder())
        return {};
    // The first directory is the photo's; the one after it, the thumbnail's.
    const auto first = tiff.u32(4);
    if (!first)
        return {};
    const auto firstCount = tiff.u16(*first);
    if (!firstCount)
        return {};
    // The second directory's offset follows the first directory's count and entries; for 5 entries
    // at offset 8 it is read at 8 + 2 + 60 = 70.
    const auto second = tiff.u32(std::uint64_t(*first) + 2 + kEntrySize * *firstCount);
    // A zero offset means there is no next directory; an offset pointing back at the first
    // directory would read the photo's tags again.
    if (!second || *second == 0 || *second == *first)
        return {};
    const auto secondCount = tiff.u16(*second);
    if (!secondCount)
        return {};
    std::optional<std::uint32_t> offset;
    std::optional<std::uint32_t> length;
    for (std::uint32_t i = 0; i < *secondCount; ++i) {
        const std::uint64_t entry = std::uint64_t(*second) + 2 + kEntrySize * i;
        const auto tag = tiff.u16(entry);
        // An entry that runs past the end of the bytes ends the search with nothing.
        if (!tag)
            return {};
        if (*tag == kThumbnailOffsetTag)
            offset = entryValue(tiff, entry);
        else if (*tag == kThumbnailLengthTag)
            length = entryValue(tiff, entry);
    }
    // The offset is relative to the start of the TIFF body passed in, and the sum is widened so it
    // cannot wrap.
    if (!offset || !length || *length < 4 ||
        std::uint64_t(*offset) + *length > std::uint64_t(bytes.size()))
        return {};
    const QByteArrayView thumbnail = bytes.sliced(*offset, *length);
    // A JPEG of its own.
    if (!thumbnail.startsWith("\xFF\xD8"))
        return {};
    return thumbnail;
}

} // namespace

QByteArrayView exifThumbnail(QByteArrayView jpeg)
{
    // Each byte is cast to unsigned, so the shifts and comparisons see 0 to 255 rather than a
    // possibly negative char.
    const auto byteAt = [&jpeg](qsizetype at) { return static_cast<unsigned char>(jpeg[at]); };
    if (jpeg.size() < 4 || byteAt(0) != 0xFF || byteAt(1) != 0xD8)
        return {};
    qsizetype at = 2;
    // A segment header needs four bytes: 0xFF, the marker code and a two-byte length.
    while (at + 4 <= jpeg.size()) {
        if (byteAt(at) != 0xFF)
            return {};
        const unsigned char marker = byteAt(at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { // markers without length
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // the image data or its end: no Exif block
            return {};
        // The big-endian length counts its own two bytes but not the marker; a length of 16 puts
        // the next marker at at + 2 + 16.
        const qsizetype length = byteAt(at + 2) << 8 | byteAt(at + 3);
        if (length < 2 || at + 2 + length > jpeg.size())
            return {};
        constexpr char kExif[] = "Exif\0\0";
        // The six-byte Exif header follows the length field; requiring a length of at least 8
        // keeps it inside the segment.
        if (marker == 0xE1 && length >= 8 && std::memcmp(jpeg.data() + at + 4, kExif, 6) == 0) {
            // The TIFF body starts 10 bytes in, after the marker, the length and the header, and
            // spans the length minus those 8 bytes of length and header.
            const QByteArrayView found = thumbnailInTiff(jpeg.sliced(at + 10, length - 8));
            if (!found.isEmpty())
                return found;
        }
        // An Exif block without a usable thumbnail lets the walk go on to later segments.
        at += 2 + length;
    }
    return {};
}

} // namespace duvuved
