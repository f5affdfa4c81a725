#pragma once

#include "SurveyEntry.h"
#include "SurveyListing.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

namespace duvuved {

// Reads a survey's photos on a worker thread, one after another in the survey's order, and
// reports each as it is read, so that a strip of hundreds of photos is listed at once and
// fills in while the window keeps answering. A new scan, or the scan's end, stops the one
// under way; its reports that are still on their way are dropped.
class SurveyScan : public QObject
{
    Q_OBJECT
public:
    explicit SurveyScan(QObject *parent = nullptr);
    ~SurveyScan() override;

    // Starts reading `photos` of `folder`.
    void start(const QString &folder, const QList<SurveyPhoto> &photos);
    // Stops the scan under way and waits for its worker to end.
    void stop();
    bool isRunning() const;

Q_SIGNALS:
    void entryRead(int index, const duvuved::SurveyEntry &entry);
    void finished();

private:
    std::shared_ptr<std::atomic<bool>> m_stop;
    QThread *m_thread = nullptr;
};

} // namespace duvuved
