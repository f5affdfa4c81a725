/*
 * Specialises QTest::toString for the categories' value types so that a failing QCOMPARE prints
 * their fields instead of raw bytes. Each specialisation builds a byte string and returns a
 * qstrdup copy, which QTest frees after printing.
 */
#pragma once

// Readable failure messages for the categories' value types.
#include "categories/Category.h"
#include "categories/GridCell.h"
#include "categories/GridDimensions.h"
#include "categories/SelectionArea.h"

#include <QTest>

namespace QTest {

template <> inline char *toString(const duvuved::SelectionArea &a)
{
    // Seventeen significant digits print a double exactly, so two areas that differ only in the
    // last bit do not look identical in a failure message.
    return qstrdup(QByteArray("SelectionArea{") + QByteArray::number(a.x, 'g', 17) + ", " +
                   QByteArray::number(a.y, 'g', 17) + ", " + QByteArray::number(a.width, 'g', 17) +
                   ", " + QByteArray::number(a.height, 'g', 17) + "}");
}

template <> inline char *toString(const duvuved::GridCell &c)
{
    return qstrdup(QByteArray("GridCell{row ") + QByteArray::number(c.row) + ", col " +
                   QByteArray::number(c.col) + "}");
}

template <> inline char *toString(const duvuved::GridDimensions &g)
{
    // Prints rows first, then columns, with no type name around them.
    return qstrdup(QByteArray::number(g.rows) + " x " + QByteArray::number(g.cols));
}

template <> inline char *toString(const duvuved::Category &c)
{
    // Builds the text as a QString, because id, name and colour are all QStrings, then converts it
    // to UTF-8 so that accented names such as Maërl print intact.
    return qstrdup((QStringLiteral("Category{") + c.id + QStringLiteral(", ") + c.name +
                    QStringLiteral(", ") + c.color + QStringLiteral("}"))
                       .toUtf8());
}

} // namespace QTest
