#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QString>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace duvuved::bench {

// Wall time of one call of `work`, in milliseconds.
inline double elapsedMs(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The middle value of `values` (the upper one of an even count).
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the event loop until `widget`'s window is shown on the screen, for at most 5 s.
inline void waitExposed(QWidget &widget)
{
    QElapsedTimer exposing;
    exposing.start();
    while ((!widget.windowHandle() || !widget.windowHandle()->isExposed()) &&
           exposing.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Median wall time of `runs` calls, in milliseconds: the median resists a noisy, shared machine.
inline double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// One line per figure: name, value, target, and whether it holds.
inline void report(const char *name, double value, const char *unit, double target)
{
    std::printf("%-48s %10.3f %-3s target <= %-8g %s\n", name, value, unit, target,
                value <= target ? "OK" : "MISSED");
}

// Resident memory of this process in MB, from the kernel's own count; -1 when unknown.
inline double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Writes a 6000 × 4000 JPEG (or one of `size`) into `dir` and returns its path: something
// photo-like for the JPEG coder, with smooth light, mottled patches and fine grain.
// `jpeg` with an Exif block after its start marker holding `thumbnail` as a small JPEG: a
// directory for the photo with no entries, then the thumbnail's with its offset and length.
inline QByteArray withExifThumbnail(const QByteArray &jpeg, const QImage &thumbnail)
{
    QByteArray small;
    QBuffer buffer(&small);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(thumbnail);
    const auto put = [](QByteArray &bytes, quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char((value >> (8 * i)) & 0xff));
    };
    QByteArray tiff("II");
    put(tiff, 42, 2);
    put(tiff, 8, 4);
    put(tiff, 0, 2);  // the photo's directory: no entries
    put(tiff, 14, 4); // the thumbnail's directory follows
    put(tiff, 2, 2);
    for (const auto &[tag, value] :
         {std::pair<quint32, quint32>{0x0201, 14 + 2 + 24 + 4}, {0x0202, quint32(small.size())}}) {
        put(tiff, tag, 2);
        put(tiff, 4, 2); // a long
        put(tiff, 1, 4);
        put(tiff, value, 4);
    }
    put(tiff, 0, 4);
    tiff += small;
    const int length = 2 + 6 + int(tiff.size());
    QByteArray segment("\xff\xe1", 2);
    segment += char((length >> 8) & 0xff);
    segment += char(length & 0xff);
    segment += QByteArray("Exif\0\0", 6) + tiff;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

inline QString writeBenchPhoto(const QString &dir, QSize size = QSize(6000, 4000))
{
    QImage photo(size, QImage::Format_RGB32);
    QRandomGenerator random(12);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int patch = int(64 * std::sin(x / 97.0) * std::cos(y / 61.0));
            const int grain = int(random.bounded(24)) - 12;
            line[x] = qRgb(std::clamp(90 + x / 100 + patch + grain, 0, 255),
                           std::clamp(120 + y / 80 - patch / 2 + grain, 0, 255),
                           std::clamp(100 + patch / 3 + grain, 0, 255));
        }
    }
    // As a camera writes it: an Exif block with a 160-pixel thumbnail of the photo.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    if (!writer.write(photo))
        qFatal("cannot write the benchmark photo");
    bytes = withExifThumbnail(bytes, photo.scaledToWidth(160, Qt::SmoothTransformation));
    const QString path =
        dir + QStringLiteral("/station-%1x%2.jpg").arg(size.width()).arg(size.height());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the benchmark photo");
    return path;
}

} // namespace duvuved::bench
