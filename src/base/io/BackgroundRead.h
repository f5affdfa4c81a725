#pragma once

#include <QObject>
#include <QThread>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace duvuved {

// Runs `work` (reading and checking a file) on a thread of its own, so the window keeps
// painting and answering meanwhile, and hands its result to `done` on the thread of `receiver`
// once it is ready; `failed` stands in for a result when `work` raises (memory ran out).
// When `receiver` is gone by then, the result is dropped. `work` must touch nothing the
// interface thread uses.
template <typename Result>
void readInBackground(QObject *receiver, std::function<Result()> work, Result failed,
                      std::function<void(Result)> done)
{
    auto result = std::make_shared<Result>(std::move(failed));
    QThread *thread = QThread::create([result, work = std::move(work)] {
        try {
            *result = work();
        } catch (const std::exception &) {
            // `failed` stays.
        }
    });
    QObject::connect(thread, &QThread::finished, receiver,
                     [result, done = std::move(done)] { done(std::move(*result)); });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace duvuved
