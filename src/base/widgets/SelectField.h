#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;

namespace duvuved {

// A small full-width drop-down with its label above it. Each entry carries an identifier; the
// field reports only the user's choices (`chosen`), never a value set from code. The wheel
// changes the choice only once the field has the focus, so scrolling a panel past it does not.
class SelectField : public QWidget
{
    Q_OBJECT
public:
    explicit SelectField(QWidget *parent = nullptr);

    QString label() const;
    void setLabel(const QString &label);

    // Replaces the entries; the value is none until set again.
    void clear();
    void addEntry(const QString &id, const QString &text, const QIcon &icon = {});
    int count() const;
    QString entryId(int index) const;
    QString entryText(int index) const;

    // The identifier of the entry shown, none when no entry is (or the identifier is unknown).
    std::optional<QString> value() const;
    void setValue(const std::optional<QString> &id);

    QComboBox *comboBox() const { return m_combo; }

Q_SIGNALS:
    void chosen(const QString &id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label;
    QComboBox *m_combo;
};

} // namespace duvuved
