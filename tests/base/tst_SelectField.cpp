/*
 * Tests SelectField, a drop-down of identifier and label entries. value() gives the selected
 * identifier, or nullopt when none or an unknown one was set, and chosen fires only on activation,
 * not on setValue. A second test puts the field in a tall scroll area. A wheel over the unfocused
 * combo box there scrolls the panel and keeps the value, while the same wheel with focus steps to
 * the next entry.
 */
#include "TestRegistry.h"

#include "base/widgets/SelectField.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace duvuved;

namespace {

// Sends one downward notch (angle delta -120) at the widget's centre straight to the widget,
// bypassing the window system.
void wheelDown(QWidget *widget)
{
    const QPointF at = widget->rect().center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

// The drop-down of the side panel's sections: what it reports, and the wheel over it.
class SelectFieldTest : public QObject
{
    Q_OBJECT
private slots:
    void reportsOnlyTheUsersChoice()
    {
        SelectField field;
        field.addEntry(QStringLiteral("a"), QStringLiteral("Alpha"));
        field.addEntry(QStringLiteral("b"), QStringLiteral("Beta"));
        QSignalSpy chosen(&field, &SelectField::chosen);
        QCOMPARE(field.value(), std::nullopt);
        field.setValue(QStringLiteral("b"));
        QCOMPARE(field.value(), std::optional<QString>(QStringLiteral("b")));
        field.setValue(QStringLiteral("unknown"));
        QCOMPARE(field.value(), std::nullopt);
        QCOMPARE(chosen.size(), 0);
        // Emitting activated by hand stands in for the user picking row 0, which maps to
        // identifier "a".
        Q_EMIT field.comboBox()->activated(0);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("a"));
    }

    void wheelScrollsThePanelUntilTheFieldHasTheFocus()
    {
        QScrollArea area;
        auto *inner = new QWidget;
        auto *column = new QVBoxLayout(inner);
        auto *field = new SelectField;
        for (const char *id : {"a", "b", "c"})
            field->addEntry(QString::fromLatin1(id), QString::fromLatin1(id).toUpper());
        field->setValue(QStringLiteral("a"));
        column->addWidget(field);
        // The spacing makes the inner widget far taller than the 300-pixel viewport, so the scroll
        // bar has room to move.
        column->addSpacing(2000);
        area.setWidget(inner);
        area.setWidgetResizable(true);
        area.resize(300, 300);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QSignalSpy chosen(field, &SelectField::chosen);
        // The window gives its first field the focus when shown; the user is elsewhere.
        area.setFocus();
        QTRY_VERIFY(!field->comboBox()->hasFocus());

        wheelDown(field->comboBox());
        QCOMPARE(field->value(), std::optional<QString>(QStringLiteral("a")));
        QCOMPARE(chosen.size(), 0);
        QVERIFY(area.verticalScrollBar()->value() > 0);

        // Scrolling back to the top isolates the second wheel's effect on the field's value.
        area.verticalScrollBar()->setValue(0);
        field->comboBox()->setFocus();
        QTRY_VERIFY(field->comboBox()->hasFocus());
        wheelDown(field->comboBox());
        QCOMPARE(field->value(), std::optional<QString>(QStringLiteral("b")));
        QCOMPARE(chosen.size(), 1);
    }
};

DUVUVED_TEST(SelectFieldTest)
#include "tst_SelectField.moc"
