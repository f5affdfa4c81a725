#pragma once

#include "files/CoverSummary.h"

#include <QStringList>
#include <QWidget>

namespace duvuved {

// The summary's table, painted in one piece so that following every click stays cheap: a
// header line, a line per category or species with its colour, figures and a thin bar as long
// as its share of the whole, the uncategorised cells and the total.
class SummaryTable : public QWidget
{
    Q_OBJECT
public:
    explicit SummaryTable(QWidget *parent = nullptr);

    // `header` and the uncategorised and total names in the interface's language.
    void setSummary(const CoverSummary &summary, const QStringList &header,
                    const QString &uncategorised, const QString &total);
    const CoverSummary &summary() const { return m_summary; }
    // The figures as the table writes them, line by line: the amount, then the share of the
    // quadrat where there is one.
    QStringList figures() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Line
    {
        QString name;
        QColor color;
        QString amount;
        QString perQuadrat;
        double share = -1; // no bar below 0
        bool bold = false;
    };

    int lineHeight() const;

    CoverSummary m_summary;
    QStringList m_header;
    QList<Line> m_lines;
    int m_amountWidth = 0;
    int m_perQuadratWidth = 0;
};

} // namespace duvuved
