#include "Icons.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QIconEngine>
#include <QLoggingCategory>
#include <QPainter>

namespace duvuved::Icons {

namespace {

Q_LOGGING_CATEGORY(lcIcons, "duvuved.icons")

struct IconFont
{
    QString family;
    QHash<QString, char16_t> codepoints;
};

const IconFont &iconFont()
{
    static const IconFont font = [] {
        IconFont f;
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(":/icons/MaterialIcons-Regular.ttf"));
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            f.family = QFontDatabase::applicationFontFamilies(id).constFirst();
        else
            qCWarning(lcIcons) << "Icon font could not be loaded";
        QFile table(QStringLiteral(":/icons/codepoints.txt"));
        if (table.open(QIODevice::ReadOnly)) {
            while (!table.atEnd()) {
                const QList<QByteArray> parts = table.readLine().trimmed().split(' ');
                bool ok = false;
                if (parts.size() == 2) {
                    const uint code = parts[1].toUInt(&ok, 16);
                    if (ok && code <= 0xffff)
                        f.codepoints.insert(QString::fromLatin1(parts[0]), char16_t(code));
                }
            }
        }
        return f;
    }();
    return font;
}

void paintGlyph(QPainter &painter, const QRect &rect, QChar glyph, const QColor &color)
{
    QFont font(iconFont().family);
    font.setPixelSize(rect.height());
    font.setStyleStrategy(QFont::PreferAntialias);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, QString(glyph));
}

// Draws the glyph at whatever size and density the icon is asked for, so it stays sharp.
class GlyphIconEngine : public QIconEngine
{
public:
    GlyphIconEngine(QChar glyph, QColor color) : m_glyph(glyph), m_color(color) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        QColor color = m_color;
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
    auto it = codes.constFind(glyph);
    return it == codes.constEnd() ? QChar() : QChar(*it);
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
