#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QTranslator;

namespace duvuved {

class Messages;

// Qt's own texts (the file dialogs, standard buttons, the menus of text fields) in the
// language of the message catalog: whenever the catalog changes, Qt's translation for its
// language replaces the one installed before. English, or a language Qt has no translation
// for, leaves Qt's built-in English.
class QtTranslations : public QObject
{
    Q_OBJECT
public:
    explicit QtTranslations(const Messages &messages, QObject *parent = nullptr);
    ~QtTranslations() override;

    // The language whose Qt translation is installed; empty for Qt's built-in English.
    QString installedLanguage() const { return m_installed; }

private:
    void apply(const QString &code);

    std::unique_ptr<QTranslator> m_translator;
    QString m_installed;
};

} // namespace duvuved
