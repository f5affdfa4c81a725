/*
 * Assembles the management dialog for one analysis mode. Categories mode stacks the category
 * manager above the category set section, and the fauna and flora modes hold one species manager
 * of that type. The dialog sizes itself once, at construction, from the parent window through
 * sizeFor. retranslate sets the title and the close button's text and runs again on each language
 * change.
 */
#include "ManagementDialog.h"

#include "CategoryManager.h"
#include "ManagementTexts.h"
#include "SpeciesManager.h"
#include "app/AppState.h"
#include "base/Messages.h"
#include "files/CategorySetSection.h"

#include <QEvent>
#include <QVBoxLayout>

namespace duvuved {

namespace {

// The toolkit's size classes: a dialog is as wide as the class allows, less its margins in a
// narrower window.
constexpr int kSmallWidth = 600;
constexpr int kMediumWidth = 900;
constexpr int kWindowMargin = 32;

} // namespace

ManagementDialog::ManagementDialog(AnalysisMode mode, AppState &state, FileAccess &files,
                                   QString &categoryFileName, QWidget *parent)
    : ModalDialog(parent), m_mode(mode), m_state(state)
{
    setObjectName(QStringLiteral("managementDialog"));
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (mode == AnalysisMode::Categories) {
        // Only the widgets of the chosen mode are created; the other pointers stay null, so
        // callers must use the accessor of their mode.
        m_categoryManager = new CategoryManager(state.messages(), state.categories(), content);
        m_categorySet = new CategorySetSection(state.messages(), state.categories(), state.toasts(),
                                               files, categoryFileName, content);
        column->addWidget(m_categoryManager);
        column->addWidget(m_categorySet);
    } else {
        m_speciesManager = new SpeciesManager(
            state.messages(), state.species(), state.specimens(), state.toasts(), files,
            mode == AnalysisMode::Fauna ? SpeciesType::Fauna : SpeciesType::Flora, content);
        column->addWidget(m_speciesManager);
    }
    setContent(content);
    setTitleGlyph(managementGlyph(mode));
    // The button is created with no text; retranslate, at the end of the constructor, supplies it.
    m_close = addAction(QString());
    connect(m_close, &ActionButton::clicked, this, &QDialog::accept);
    // Without a parent there is no window to size against, so the dialog keeps its default size.
    if (parent) {
        const QSize size = sizeFor(mode, parent->window()->size());
        // A zero height from sizeFor means only the width is fixed, and the height follows the
        // content's size hint.
        if (size.height() > 0)
            resize(size);
        else
            resize(size.width(), sizeHint().height());
    }
    retranslate();
}

QSize ManagementDialog::sizeFor(AnalysisMode mode, const QSize &window)
{
    // Example: a 1000 px wide window leaves 1000 − 64 = 936 px. Categories then get min(600, 936)
    // = 600 wide with height 0, and species get 900 wide. A window narrower than 64 px gives width
    // 0.
    const int available = std::max(0, window.width() - 2 * kWindowMargin);
    if (mode == AnalysisMode::Categories)
        return {std::min(kSmallWidth, available), 0};
    // Integer arithmetic: a 750 px tall window gives 750 * 8 / 10 = 600 px.
    return {std::min(kMediumWidth, available), window.height() * 8 / 10};
}

void ManagementDialog::changeEvent(QEvent *event)
{
    // The base handler runs first, then the texts are renewed on a language change.
    ModalDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void ManagementDialog::retranslate()
{
    setTitle(m_state.messages().text(managementTitleKey(m_mode)));
    m_close->setText(m_state.messages().text(QStringLiteral("manage.close")));
}

} // namespace duvuved
