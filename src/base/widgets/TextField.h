#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace duvuved {

// A labelled one-line text field of the side panel: the label above, the field, and an optional
// help text below it in the secondary text colour. A disabled field greys its label too.
class TextField : public QWidget
{
    Q_OBJECT
public:
    explicit TextField(QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void setPlaceholder(const QString &placeholder);
    // Hidden while empty.
    void setHelpText(const QString &help);

    QLabel *label() const { return m_label; }
    QLineEdit *lineEdit() const { return m_edit; }
    QLabel *helpLabel() const { return m_help; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColors();

    QLabel *m_label;
    QLineEdit *m_edit;
    QLabel *m_help;
};

} // namespace duvuved
