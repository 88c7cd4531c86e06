/*
 * Builds the new-customer form as a BottomSheet sized to its content, with two line edits seeded
 * from earlier texts and each wrapped in a decorated field. Every edit in either field emits
 * textsEdited with both current texts. The button, or Return in either field, runs onSave, which
 * finishes the sheet only when the name is not empty. While the sheet is open, any layout change
 * makes it place itself again.
 */
#include "views/actions/add_client_sheet.h"

#include "views/actions/client_choice.h"
#include "views/constants.h"
#include "views/widgets/field_decoration.h"
#include "views/widgets/screen_title.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

AddClientSheet::AddClientSheet(const QString &name, const QString &phone, QWidget *parent)
    : BottomSheet(Sizing::FitContent, parent)
    , m_name(new QLineEdit(name))
    , m_phone(new QLineEdit(phone))
{
    setAccessibleName(u"Ajouter un client"_s);
    // This is only an input-method hint. Text typed on a hardware keyboard is not filtered by it.
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    QVBoxLayout *form = contentLayout();
    form->setSpacing(12);
    auto *title = new QLabel(u"Ajouter un client"_s);
    setTitleFont(title);
    form->addWidget(title);

    m_nameField = inputDecorationMethod(u"Entrez le nom"_s, m_name);
    form->addWidget(m_nameField);
    form->addWidget(inputDecorationMethod(u"Entrez son numéro de téléphone"_s, m_phone));

    auto *save = new QPushButton(u"Enregistrer"_s);
    save->setProperty("variant", u"primary"_s);
    save->setMinimumHeight(50);
    form->addWidget(save);

    connect(save, &QPushButton::clicked, this, &AddClientSheet::onSave);
    connect(m_name, &QLineEdit::returnPressed, this, &AddClientSheet::onSave);
    connect(m_phone, &QLineEdit::returnPressed, this, &AddClientSheet::onSave);
    for (QLineEdit *edit : { m_name, m_phone }) {
        connect(edit, &QLineEdit::textChanged, this,
            [this] { Q_EMIT textsEdited(m_name->text(), m_phone->text()); });
    }
    // Focus given to the sheet goes on to the name field.
    setFocusProxy(m_name);
}

QString AddClientSheet::nameText() const
{
    return m_name->text();
}

QString AddClientSheet::phoneText() const
{
    return m_phone->text();
}

void AddClientSheet::onSave()
{
    // The name is tested as typed, without trimming, so a name made only of spaces passes.
    if (m_name->text().isEmpty()) {
        m_nameField->setErrorText(u"Saisissez le nom du client"_s);
        return;
    }
    // An earlier error text is cleared before the sheet closes.
    m_nameField->setErrorText(QString());
    // Without an id, the choice describes a customer still to be created; the phone may be empty.
    finish(ClientChoice { std::nullopt, m_name->text(), m_phone->text() });
}

bool AddClientSheet::event(QEvent *event)
{
    // The base class's answer is kept and returned unchanged; placing the panel again only adds to
    // it.
    const bool handled = BottomSheet::event(event);
    if (event->type() == QEvent::LayoutRequest && isOpen())
        setHeightFraction(heightFraction()); // places the panel again at its new height
    return handled;
}
