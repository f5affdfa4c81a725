/*
 * Checks the two-way conversion between vertex lists and outline path text. pointsToPath writes "M
 * x y L x y … Z" with the shortest decimals that read back exactly, and parsePath reads such text
 * back. pathPieces and pathPieceVertex cut the text at its upper-case letters so the file writer
 * can handle it one piece at a time. Table slots pair each input with its expected result. The
 * other slots check exact round trips of random values and of a million-vertex outline, and check
 * that hostile or random text yields only finite vertices.
 */
#include "TestRegistry.h"

#include "GeometryFixtures.h"
#include "specimens/geometry/ShapePath.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>

using namespace duvuved;
using namespace duvuved::test;

class ShapePathTest : public QObject
{
    Q_OBJECT
private slots:
    void writesPathText_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QString>("path");
        // Three vertices give one M, two L pieces and a closing Z, with a single space between
        // every token.
        QTest::newRow("triangle") << QList<QPointF>{{0, 0}, {10, 0}, {10, 10}}
                                  << "M 0 0 L 10 0 L 10 10 Z";
        QTest::newRow("empty list, empty text") << QList<QPointF>{} << "";
        QTest::newRow("one vertex") << QList<QPointF>{{1.5, -2}} << "M 1.5 -2 Z";
        // 0.1 + 0.2 is not exactly 0.3 as a double, so the writer must keep the 17 significant
        // digits that tell it apart; 1/3 needs only 16.
        QTest::newRow("shortest decimals")
            << QList<QPointF>{{0.1 + 0.2, 1.0 / 3}} << "M 0.30000000000000004 0.3333333333333333 Z";
        // 1e-6 stays in plain notation while 1e-7 and 1e21 switch to exponent form, and -0.0 is
        // written without its sign.
        QTest::newRow("exponent only at the extremes")
            << QList<QPointF>{{1e-7, 1e21}, {-0.0, 1e-6}} << "M 1e-7 1e+21 L 0 0.000001 Z";
    }
    void writesPathText()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(QString, path);
        // Each row is checked in both directions, so every table entry is both a writing case and
        // a reading case.
        QCOMPARE(pointsToPath(points), path);
        QCOMPARE(parsePath(path), points); // -0 reads back as 0
    }

    void randomOutlinesRoundTripExactly()
    {
        // A fixed seed gives the same 5000 points on every run, so a failure can be replayed.
        QRandomGenerator random(7);
        QList<QPointF> points;
        for (int i = 0; i < 5000; ++i) {
            // bounded(-9, 23) excludes its upper bound, so scale runs from 1e-9 to 1e22 and the
            // values cross both ends where the writer changes notation.
            const double scale = std::pow(10.0, random.bounded(-9, 23));
            points.append(
                {(random.generateDouble() - 0.5) * scale, (random.generateDouble() - 0.5) * scale});
        }
        QVERIFY(samePoints(parsePath(pointsToPath(points)), points));
    }

    void readsPathQuirks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<QPointF>>("vertices");
        using P = QList<QPointF>;
        // The doubled space leaves an empty second field, which reads as 0, and the 2 becomes an
        // ignored third field.
        QTest::newRow("two spaces: empty field reads 0") << "M 1  2" << P{{1, 0}};
        // Without a space the piece holds the single field "1,2", which is no number, so the piece
        // gives nothing.
        QTest::newRow("comma: no vertex") << "M 1,2" << P{};
        // Pieces are cut at each upper-case M, L or Z, even when no space comes before it.
        QTest::newRow("file form without separators")
            << "M 0.1 0.2L 0.3 0.4 Z" << P{{0.1, 0.2}, {0.3, 0.4}};
        QTest::newRow("text before the first letter") << "junk M 1 2" << P{{1, 2}};
        QTest::newRow("third field ignored") << "M 1 2 3" << P{{1, 2}};
        QTest::newRow("single field dropped") << "M 5 L 1 2" << P{{1, 2}};
        QTest::newRow("blanks stripped at both ends") << "M\t 1 2 \n" << P{{1, 2}};
        // The text after the letter is trimmed of Unicode blanks, so the no-break space before the
        // 1 goes.
        QTest::newRow("no-break space stripped") << QStringLiteral("M\u00a01 2") << P{{1, 2}};
        // Fields are split only at spaces, so "1\t2" is one field, and that field is no number.
        QTest::newRow("tab is no separator") << "M 1\t2" << P{};
        // The field "\t2" is trimmed on its own before it is read, so it gives 2.
        QTest::newRow("blank inside a field") << "M 1 \t2" << P{{1, 2}};
        QTest::newRow("signs and short forms") << "M -1.5 +2 L .5 1." << P{{-1.5, 2}, {0.5, 1}};
        // A lower-case l starts no piece, so "l 3 4" stays in the M piece as fields past the
        // second and is ignored.
        QTest::newRow("lower-case letters do not cut") << "M 1 2 l 3 4" << P{{1, 2}};
        // Z ends the M piece after "1", leaving it a single field, and the Z piece itself gives no
        // vertex.
        QTest::newRow("Z cuts a number") << "M 1Z2 3" << P{};
        QTest::newRow("Z piece ignored") << "Z 1 2" << P{};
        QTest::newRow("empty") << "" << P{};
        QTest::newRow("letters only") << "MLZ" << P{};
        QTest::newRow("garbage") << "hello world" << P{};
        // A field out of range discards only its own vertex, and later pieces are still read.
        QTest::newRow("overflow drops the vertex") << "M 1e999 2 L 3 4" << P{{3, 4}};
        QTest::newRow("NaN drops the vertex") << "M NaN 1 L 3 4" << P{{3, 4}};
        QTest::newRow("Infinity drops the vertex") << "M 1 -Infinity L 3 4" << P{{3, 4}};
        // Underflow gives 0 instead of rejecting the field.
        QTest::newRow("underflow reads 0") << "M 1e-999 5" << P{{0, 5}};
        // Only plain decimal forms are accepted: neither hexadecimal nor non-ASCII digits.
        QTest::newRow("hexadecimal drops the vertex") << "M 0x10 1" << P{};
        QTest::newRow("full-width digits drop the vertex") << QStringLiteral("M \uff11 2") << P{};
    }
    void readsPathQuirks()
    {
        QFETCH(QString, path);
        QFETCH(QList<QPointF>, vertices);
        QCOMPARE(parsePath(path), vertices);
    }

    void cutsPiecesForTheFileWriter()
    {
        const QString path = QStringLiteral("x M 10 20 L 30 40 Z");
        // The pieces are views into path, so path must outlive them. Each piece keeps its trailing
        // space up to the next letter, and text before the first letter becomes a piece of its
        // own.
        const QList<QStringView> pieces = pathPieces(path);
        QCOMPARE(pieces.size(), 4);
        QCOMPARE(pieces[0], u"x ");
        QCOMPARE(pieces[1], u"M 10 20 ");
        QCOMPARE(pieces[2], u"L 30 40 ");
        QCOMPARE(pieces[3], u"Z");
        // The leading text and the Z piece give no vertex; an L piece gives its two fields.
        QCOMPARE(pathPieceVertex(pieces[0]), std::nullopt);
        QCOMPARE(pathPieceVertex(pieces[2]), std::optional<QPointF>(QPointF(30, 40)));
        QCOMPARE(pathPieceVertex(pieces[3]), std::nullopt);
    }

    void millionVerticesReadInFull()
    {
        QList<QPointF> outline;
        outline.reserve(1'000'000);
        for (int i = 0; i < 1'000'000; ++i)
            outline.append({i % 1000 + 0.25, i / 1000 - 0.5});
        const QString path = pointsToPath(outline);
        // More than ten million characters, so reading is checked on text far longer than usual
        // outlines.
        QVERIFY(path.size() > 10'000'000);
        QCOMPARE(parsePath(path), outline);
    }

    // Hostile texts from files: long runs and random soup must neither hang nor yield a
    // vertex that is not finite.
    void hostileTextsStayFinite_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qsizetype>("vertexCount");
        QTest::newRow("a million letters") << QString(1'000'000, u'L') << qsizetype(0);
        // A million nines overflow the double range, so the only vertex is dropped.
        QTest::newRow("a million digits in one field")
            << "M " + QString(1'000'000, u'9') + " 1" << qsizetype(0);
        // The run of spaces splits into empty fields, so one vertex comes out, as in the two-space
        // row.
        QTest::newRow("a million spaces between fields")
            << "M 1" + QString(1'000'000, u' ') + "2" << qsizetype(1);
        // The long fraction rounds to a finite value near one third.
        QTest::newRow("a million-digit fraction")
            << "M 0." + QString(1'000'000, u'3') + " 1" << qsizetype(1);
    }
    void hostileTextsStayFinite()
    {
        QFETCH(QString, path);
        QFETCH(qsizetype, vertexCount);
        const QList<QPointF> vertices = parsePath(path);
        QCOMPARE(vertices.size(), vertexCount);
        for (const QPointF &vertex : vertices)
            QVERIFY(std::isfinite(vertex.x()) && std::isfinite(vertex.y()));
    }

    void randomSoupStaysFinite()
    {
        // The alphabet holds the letters of NaN and Infinity, plus comma and tab, so the random
        // text keeps running into rejected forms.
        const QString alphabet = QStringLiteral("MLZ 0123456789.e-+,NaInfity\t");
        QRandomGenerator random(42);
        QString soup;
        for (int i = 0; i < 300'000; ++i)
            soup.append(alphabet[random.bounded(alphabet.size())]);
        const QList<QPointF> vertices = parsePath(soup);
        // With seed 42 the soup must give at least one vertex, so the finiteness loop below really
        // checks something.
        QVERIFY(!vertices.isEmpty());
        for (const QPointF &vertex : vertices)
            QVERIFY(std::isfinite(vertex.x()) && std::isfinite(vertex.y()));
    }
};

DUVUVED_TEST(ShapePathTest)
#include "tst_ShapePath.moc"
