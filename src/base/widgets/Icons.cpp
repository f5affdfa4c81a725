/*
 * Loads the icon font and its name-to-codepoint table once, on first use, into a static that every
 * call shares. Names are found by binary search in the sorted table. Glyphs are drawn at one
 * reference font size and scaled to the requested rectangle. They go straight onto a painter, into
 * a pixmap, or through an icon engine that repaints at each requested size and density.
 */
#include "Icons.h"

#include <QFile>
#include <QFontDatabase>
#include <QIconEngine>
#include <QLoggingCategory>
#include <QPainter>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

namespace duvuved::Icons {

namespace {

Q_LOGGING_CATEGORY(lcIcons, "duvuved.icons")

// Glyphs are drawn from one font size and scaled, so the whole program needs a single engine of
// the icon font (each further size would cost a font lookup of its own).
constexpr int kReferencePixelSize = 24;

struct IconFont
{
    QString family;
    // "name hex" lines of the glyph table, and the names pointing into it, sorted.
    QByteArray table;
    std::vector<std::pair<std::string_view, char16_t>> codepoints;
};

// Reads the glyph table without a string per line: it is read at start, before the first frame.
void readCodepoints(IconFont &font)
{
    QFile file(QStringLiteral(":/icons/codepoints.txt"));
    // Without the table every lookup fails, so every name counts as unknown.
    if (!file.open(QIODevice::ReadOnly))
        return;
    font.table = file.readAll();
    // The views point into font.table, which lives as long as the static font, so the names in
    // codepoints stay valid.
    const std::string_view text(font.table.constData(), size_t(font.table.size()));
    // One entry per newline, plus one for a last line without a newline.
    font.codepoints.reserve(size_t(font.table.count('\n')) + 1);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const size_t space = line.find(' ');
        // Lines with no space or with an empty name are skipped.
        if (space == std::string_view::npos || space == 0)
            continue;
        uint code = 0;
        const std::string_view hex = line.substr(space + 1);
        const auto [rest, error] = std::from_chars(hex.data(), hex.data() + hex.size(), code, 16);
        // Drops lines whose hex does not parse or whose code does not fit in one UTF-16 unit,
        // since a glyph is stored as a single QChar.
        if (error != std::errc() || rest == hex.data() || code > 0xffff)
            continue;
        font.codepoints.emplace_back(line.substr(0, space), char16_t(code));
    }
    // Pairs sort by name first, which the lower_bound in glyphChar relies on.
    std::sort(font.codepoints.begin(), font.codepoints.end());
}

const IconFont &iconFont()
{
    // A function-local static, built once on the first call; C++ makes that first build
    // thread-safe.
    static const IconFont font = [] {
        IconFont f;
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(":/icons/MaterialIcons-Regular.ttf"));
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            f.family = QFontDatabase::applicationFontFamilies(id).constFirst();
        else
            qCWarning(lcIcons) << "Icon font could not be loaded";
        readCodepoints(f);
        return f;
    }();
    return font;
}

void paintGlyph(QPainter &painter, const QRect &rect, QChar glyph, const QColor &color)
{
    if (rect.isEmpty())
        return;
    QFont font(iconFont().family);
    font.setPixelSize(kReferencePixelSize);
    font.setStyleStrategy(QFont::PreferAntialias);
    painter.save();
    // An 18 px high rect gives a scale of 0.75. The text area is then the rect's width divided by
    // 0.75 and 24 units high, so the glyph lands centred in the rect.
    const qreal scale = qreal(rect.height()) / kReferencePixelSize;
    painter.translate(rect.topLeft());
    painter.scale(scale, scale);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(0, 0, rect.width() / scale, kReferencePixelSize), Qt::AlignCenter,
                     QString(glyph));
    painter.restore();
}

// Draws the glyph at whatever size and density the icon is asked for, so it stays sharp.
class GlyphIconEngine : public QIconEngine
{
public:
    GlyphIconEngine(QChar glyph, QColor color) : m_glyph(glyph), m_color(color) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        QColor color = m_color;
        // Disabled icons use a fixed translucent black in place of their colour.
        if (mode == QIcon::Disabled)
            color = QColor(0, 0, 0, 66);
        paintGlyph(*painter, rect, m_glyph, color);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // The pixmap holds size times scale device pixels but is painted in logical size: 16 px at
        // scale 2 gives 32 device pixels.
        QPixmap pm(size * scale);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    QIconEngine *clone() const override { return new GlyphIconEngine(m_glyph, m_color); }

private:
    QChar m_glyph;
    QColor m_color;
};

} // namespace

QChar glyphChar(const QString &glyph)
{
    const auto &codes = iconFont().codepoints;
    // The name is compared as Latin-1 bytes against the names in the table.
    const QByteArray name = glyph.toLatin1();
    const std::string_view key(name.constData(), size_t(name.size()));
    const auto it =
        std::lower_bound(codes.begin(), codes.end(), key,
                         [](const auto &entry, std::string_view k) { return entry.first < k; });
    // A null QChar marks an unknown name, and hasGlyph, icon and pixmap each test for it.
    return it == codes.end() || it->first != key ? QChar() : QChar(it->second);
}

bool hasGlyph(const QString &glyph)
{
    return !glyphChar(glyph).isNull();
}

QString fontFamily()
{
    return iconFont().family;
}

QIcon icon(const QString &glyph, const QColor &color, int)
{
    const QChar c = glyphChar(glyph);
    if (c.isNull()) {
        qCWarning(lcIcons) << "Unknown icon" << glyph;
        return {};
    }
    return QIcon(new GlyphIconEngine(c, color));
}

QPixmap pixmap(const QString &glyph, const QColor &color, int size, qreal devicePixelRatio)
{
    const QChar c = glyphChar(glyph);
    QPixmap pm(QSize(size, size) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    // An unknown name still gives a transparent pixmap of the requested size, so the caller always
    // gets something to draw.
    pm.fill(Qt::transparent);
    if (c.isNull()) {
        qCWarning(lcIcons) << "Unknown icon" << glyph;
        return pm;
    }
    QPainter painter(&pm);
    paintGlyph(painter, QRect(0, 0, size, size), c, color);
    return pm;
}

} // namespace duvuved::Icons
