/*
 * Keeps at most one Qt base translator installed, following the catalog's active language. The
 * constructor subscribes to language changes and applies the current language, apply swaps
 * translators, and the destructor removes whichever one is still installed.
 */
#include "QtTranslations.h"

#include "Messages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

namespace duvuved {

Q_LOGGING_CATEGORY(lcQtTranslations, "duvuved.translations")

QtTranslations::QtTranslations(const Messages &messages, QObject *parent) : QObject(parent)
{
    connect(&messages, &Messages::activeLanguageChanged, this, &QtTranslations::apply);
    if (!messages.activeLanguage().isEmpty())
        apply(messages.activeLanguage());
}

QtTranslations::~QtTranslations()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

void QtTranslations::apply(const QString &code)
{
    // Asking again for the language already installed does nothing, so the file is not reloaded.
    if (code == m_installed)
        return;
    // The old translator is removed before the new load is tried, so a failed load leaves Qt's
    // built-in English, not the previous language.
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    m_installed.clear();
    if (code.isEmpty() || code == QLatin1String("en"))
        return;
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Looks for qtbase_<code> in Qt's translations folder; for example, "fr" loads qtbase_fr.
    if (!translator->load(QStringLiteral("qtbase_") + code, folder)) {
        qCInfo(lcQtTranslations) << "No Qt translation for" << code << "in" << folder;
        return;
    }
    // The translator is installed before m_translator takes it over. Both apply and the destructor
    // remove it from the application before the pointer lets it go.
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    m_installed = code;
}

} // namespace duvuved
