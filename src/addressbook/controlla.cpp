/*
 * Builds four check windows from one dialog class and a design record for each, and opens one
 * modally on a card's text. The dialog lays out its controls from the design's numbers and filters
 * the edit through CheckEditValidator. Return in the edit moves the focus to Controlla. Controlla
 * runs the design's verdict function and shows its text. SetText is how the program fills the
 * edit, and it goes through the validator's bypass so the text is not filtered.
 */
#include "addressbook/controlla.h"

#include "platform/services/dialogs.h"
#include "platform/services/modal.h"
#include "platform/text.h"
#include "widgets/fieldkeys.h"
#include "widgets/hooks.h"
#include "widgets/picture.h"
#include "widgets/look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QValidator>
#include <functional>

// Holds what reaches the edit by typing, pasting or dropping to the rules of
// typing: characters the keyboard would refuse are left out, the text reads
// as after a key release, and the user cannot take it past the maximum
// length. What the program puts in is taken as it is.
class CheckEditValidator final : public QValidator {
public:
    // before_ follows every change of the edit's text, the program's included, so validate can
    // compare each proposed text with the last one accepted.
    CheckEditValidator(QLineEdit* edit, const CheckWindowDesign& design) : QValidator(edit), design_(design)
    {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
    }

    // While change runs, validate accepts everything, so the text the program sets stays exactly
    // as given.
    void Programmatic(const std::function<void()>& change)
    {
        program_ = true;
        change();
        program_ = false;
    }

    State validate(QString& input, int& pos) const override
    {
        if (program_)
            return Acceptable;
        // The user's change: what stands between the unchanged start and end.
        const qsizetype shorter = qMin(before_.size(), input.size());
        // Example: before "ABC" and input "AxyBC". The head stops at 1 and the tail at 2, so the
        // inserted text is "xy".
        qsizetype head = 0;
        while (head < shorter && before_.at(head) == input.at(head))
            ++head;
        // The tail is capped at shorter - head so it never overlaps the head. A plain deletion
        // ("ABC" to "AC") therefore gives an empty insertion and passes unfiltered.
        qsizetype tail = 0;
        while (tail < shorter - head && before_.at(before_.size() - 1 - tail) == input.at(input.size() - 1 - tail))
            ++tail;
        const QString inserted = input.mid(head, input.size() - head - tail);
        QString kept;
        for (QChar c : inserted)
            if (!design_.digitsOnly || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                kept += c;
        const QString start = input.left(head);
        const QString end = input.right(tail);
        QString result = Rewritten(design_.onKeyUp, start + kept + end);
        // Only inserted characters are chopped, the surplus at a time, and the rewrite is applied
        // again because trimming can shorten the text. Example: maxLength 11, 9 characters
        // present, 5 digits pasted with no rewrite. The surplus is 3, so 2 of the pasted digits
        // are kept.
        while (result.size() > design_.maxLength && !kept.isEmpty()) {
            kept.chop(qMin(result.size() - design_.maxLength, kept.size()));
            result = Rewritten(design_.onKeyUp, start + kept + end);
        }
        // Nothing of what was typed or pasted may stay: the edit stays as it was.
        if (!inserted.isEmpty() && kept.isEmpty())
            return Invalid;
        const QString raw = start + kept + end;
        // When the rewrite made the text shorter, the characters with codes up to 32 before the
        // first other one are counted, and the cursor moves left by that many.
        qsizetype trimmedAhead = 0;
        if (result.size() < raw.size())
            while (trimmedAhead < raw.size() && raw.at(trimmedAhead).unicode() <= 32)
                ++trimmedAhead;
        // The cursor lands right after the kept insertion. It is clamped to 0..result.size()
        // because a trailing trim can leave that point past the end.
        pos = int(qBound(qsizetype(0), head + kept.size() - trimmedAhead, result.size()));
        input = result;
        return Acceptable;
    }

private:
    // Held by reference. The windows pass the namespace-level design records, which live for the
    // whole run.
    const CheckWindowDesign& design_;
    QString before_;
    bool program_ = false;
};

namespace {

const QColor kMidnightBlue(0x19, 0x19, 0x70);
const QColor kLightGrey(0xF3, 0xF1, 0xF1);

const CheckWindowDesign kCodFisc = {
    " Controllo codice fiscale",
    "Immettere il codice fiscale e premere il pulsante di controllo.",
    "txtCodFisc", "codfisc",
    478, 254, 453, 222, 437, 169, 421, 73, 95, 118, 421, 128, 233, 268, 128, 170, 184,
    16, false, Rewrite::TrimUpper, &CodFiscVerdict,
};
const CheckWindowDesign kPartitaIva = {
    " Controllo partita IVA",
    "Immettere il numero di partita IVA e premere il pulsante di controllo.",
    "txtPartitaIva", "partitaiva",
    480, 254, 453, 222, 437, 169, 421, 73, 95, 118, 421, 128, 233, 268, 128, 170, 184,
    11, true, Rewrite::None, &PartitaIvaVerdict,
};
const CheckWindowDesign kCarta = {
    " Controllo carta di credito",
    "Immettere il numero di carta di credito e premere il pulsante di controllo.",
    "txtNumero", "carta",
    519, 254, 490, 222, 473, 169, 457, 73, 95, 118, 457, 128, 271, 304, 128, 186, 184,
    30, true, Rewrite::TrimUpper, &CartaVerdict,
};
const CheckWindowDesign kIban = {
    " Controllo IBAN",
    "Immettere l'IBAN e premere il pulsante di controllo.",
    "txtIban", "iban",
    608, 270, 577, 238, 561, 185, 545, 85, 111, 134, 545, 144, 359, 392, 144, 232, 200,
    27, false, Rewrite::TrimUpper, &IbanVerdict,
};

} // namespace

CheckWindow::CheckWindow(QWidget* owner, const CheckWindowDesign& d)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), design_(d)
{
    setWindowTitle(QString::fromUtf8(d.caption));
    Look::FixClientSize(this, d.clientWidth, d.clientHeight);
    Look::SetGradient(this, kMidnightBlue, Qt::white);
    QWidget* p = panContainer = Look::CenteredPanel(this, d.panelWidth, d.panelHeight);

    // Created from the back to the front.
    shpContainer = Look::Rect(p, QStringLiteral("shpContainer"), 8, 8, d.boxWidth, d.boxHeight, kLightGrey, kLightGrey);
    imgLogo = new Picture(p, QStringLiteral("imgLogo"), QStringLiteral(":/art/controlla/%1.svg").arg(QLatin1String(d.banner)),
                          16, 16, d.logoWidth, d.logoHeight);
    lblTitolo = Look::Label(p, QStringLiteral("lblTitolo"), QString::fromUtf8(d.instruction), 16, d.titleY,
                          Look::Font(QStringLiteral("Arial"), 12));
    shpCodFisc = Look::Rect(p, QStringLiteral("shpCodFisc"), 16, d.stripY, d.stripWidth, 50, kMidnightBlue, Qt::white);
    edit_ = Look::Edit(p, QLatin1String(d.editName), 26, d.editY, d.editWidth, 28,
                     Look::Font(QStringLiteral("Courier New"), 20, true));
    btnControlla = Look::Button(p, QStringLiteral("btnControlla"), QStringLiteral("Controlla"), d.controllaX, d.controllaY,
                              160, 28);
    btnChiudi = Look::Button(p, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), d.chiudiX, d.chiudiY, 116, 28);
    // Return on a button that has the focus presses it.
    btnControlla->setAutoDefault(true);
    btnChiudi->setAutoDefault(true);
    // Tab runs from the edit to Controlla to Chiudi.
    setTabOrder(edit_, btnControlla);
    setTabOrder(btnControlla, btnChiudi);

    // The validator's parent is the edit, so Qt deletes the validator with the edit.
    validator_ = new CheckEditValidator(edit_, d);
    edit_->setValidator(validator_);
    Hooks& h = Hooks::Of(edit_);
    h.keyDown = [this](QKeyEvent* k) { return editKeyDown(k); };
    // A design with no key-up rewrite installs no key-up hook.
    if (d.onKeyUp != Rewrite::None)
        h.keyUp = [this](QKeyEvent*) { editKeyUp(); };

    connect(btnControlla, &QPushButton::clicked, this, &CheckWindow::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &CheckWindow::btnChiudiClick);
}

void CheckWindow::SetText(const QString& text)
{
    // Goes through the bypass, so the validator's digit filter and length limit do not apply to
    // this text.
    validator_->Programmatic([&] { edit_->setText(text); });
}

void CheckWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred after the base class has handled the show, and the edit takes the focus so typing
    // starts there.
    Look::CenterOnScreen(this);
    edit_->setFocus();
}

bool CheckWindow::editKeyDown(QKeyEvent* k)
{
    // Return only moves the focus to Controlla. Because that button is auto-default, a second
    // Return presses it.
    if (FieldKeys::IsReturn(k)) {
        btnControlla->setFocus();
        return true;
    }
    if (!design_.digitsOnly)
        return false;
    // Moving between the controls and leaving the window stay the window's keys.
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape)
        return false;
    // Returning true swallows the key. In a digits-only edit, any key that DigitKeyPasses refuses
    // is dropped.
    return !FieldKeys::DigitKeyPasses(k);
}

void CheckWindow::editKeyUp()
{
    // Goes through the bypass so the program's own rewrite is not filtered again as if the user
    // had typed it.
    validator_->Programmatic([this] { FieldKeys::Rewrite(edit_, Rewritten(design_.onKeyUp, edit_->text())); });
}

void CheckWindow::btnControllaClick()
{
    // Retry shows a warning and keeps the window open with the focus back in the edit. Valid and
    // Invalid show their text and then close the window.
    const CheckVerdict v = design_.verdict(edit_->text());
    switch (v.kind) {
    case CheckVerdict::Retry:
        Dialogs::Warning(this, v.text);
        edit_->setFocus();
        return;
    case CheckVerdict::Valid:
        Dialogs::Information(this, v.text);
        break;
    case CheckVerdict::Invalid:
        Dialogs::Warning(this, v.text);
        break;
    }
    close();
}

void CheckWindow::btnChiudiClick()
{
    close();
}

TfrmCodFisc::TfrmCodFisc(QWidget* owner) : CheckWindow(owner, kCodFisc), txtCodFisc(edit_)
{
    setObjectName(QStringLiteral("TfrmCodFisc"));
}

TfrmPartitaIva::TfrmPartitaIva(QWidget* owner) : CheckWindow(owner, kPartitaIva), txtPartitaIva(edit_)
{
    setObjectName(QStringLiteral("TfrmPartitaIva"));
}

TfrmCarta::TfrmCarta(QWidget* owner) : CheckWindow(owner, kCarta), txtNumero(edit_)
{
    setObjectName(QStringLiteral("TfrmCarta"));
}

TfrmIban::TfrmIban(QWidget* owner) : CheckWindow(owner, kIban), txtIban(edit_)
{
    setObjectName(QStringLiteral("TfrmIban"));
}

namespace {
template <typename Window>
void OpenCheck(QWidget* owner, const QString& text)
{
    // A fresh window is made for each call and deleted once RunModal returns.
    auto* w = new Window(owner);
    w->SetText(text);
    RunModal(w);
    delete w;
}
} // namespace

void OpenCodFiscCheck(QWidget* owner, const QString& cardText)
{
    // A non-empty text that IsStrANumber accepts opens the partita IVA window. Anything else, the
    // empty text included, opens the codice fiscale window.
    const QString t = Trim(cardText);
    if (!t.isEmpty() && IsStrANumber(t))
        OpenCheck<TfrmPartitaIva>(owner, t);
    else
        OpenCheck<TfrmCodFisc>(owner, t);
}

void OpenPartitaIvaCheck(QWidget* owner, const QString& cardText)
{
    OpenCheck<TfrmPartitaIva>(owner, Trim(cardText));
}

void OpenCartaCheck(QWidget* owner, const QString& cardText)
{
    OpenCheck<TfrmCarta>(owner, Trim(cardText));
}

void OpenIbanCheck(QWidget* owner, const QString& cardText)
{
    OpenCheck<TfrmIban>(owner, Trim(cardText));
}
