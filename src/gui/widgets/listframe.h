#pragma once
#include "core/platform/archiveflow.h"
#include "core/platform/listmodel.h"

#include <QDialog>
#include <QListView>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class Picture;

// What every list window shows and does, written once. The line format, the
// records listed and the loader of a chosen record are each window's own; the
// widget-free rules behind them are in platform/listcore.h.

// The list box of a list window: one fixed-pitch line per record (Courier
// New 11 points, black), all of one height, however many.
class ListLinesView final : public QListView {
    Q_OBJECT
public:
    ListLinesView(QWidget* parent, const QString& name, int x, int y, int width, int height);

    // Sorts the lines and shows them; no line is current afterwards.
    void SetLines(QStringList lines);
    void ClearLines();
    const QStringList& Lines() const { return model_->lines(); }
    // The current line's index, -1 for none.
    int CurrentLine() const;
    // Selects a line and brings it into view.
    void SetCurrentLine(int index);
    // Once the lines are in: items 1400 wide, and the scroll bars on.
    void ShowWide();
    // The list of a window that lists its archive: collect appends the lines
    // of the records listed. Only an archive read to the end is listed (its
    // lines sorted and widened); otherwise the list stays as it was and the
    // outcome says why.
    ArchiveOutcome ReadLines(const std::function<ArchiveOutcome(QStringList&)>& collect);

private:
    ListLinesModel* model_;
};

// The two instruction lines over a quick find: what to type, and how to go on.
namespace QuickFindTexts {
inline const QString kType = QStringLiteral(
    "Immettere una o più parole consecutive presenti nella scheda in elenco da cercare e premere il pulsante Trova.");
inline const QString kAgain = QStringLiteral(
    "Per spostarsi sulla voce successiva contenente la stessa chiave di ricerca, fare di nuovo clic su Trova.");
} // namespace QuickFindTexts

// The find text each list window class remembers for as long as the program
// runs, by the window's class name (its object name): all of them in one
// place. The searches and lists start each showing afresh; the payments
// summary keeps it from one summary to the next.
QString& RememberedFind(const QString& windowClass);

// The quick find behind "Trova": one press over the list with the text typed
// and the text the window's class remembers. On an empty list it says so.
void QuickFindInList(QWidget* window, ListLinesView* list, const QString& typed);

// The window frame of the list windows: banner, two instruction lines, the
// find field and "Trova", the list, the double-click note, "Chiudi" and
// "Stampa", in a centred panel. Modal and owned by its caller.
class TListFrame : public QDialog {
    Q_OBJECT
public:
    // className is the window's object name; it names the find text the
    // window class remembers (RememberedFind).
    TListFrame(QWidget* owner, const QString& className, const QString& caption, const QString& reportTitle);

    QWidget* panContainer = nullptr;
    Picture* imgLogo = nullptr;
    QLabel* lblRigo01 = nullptr;
    QLabel* lblRigo02 = nullptr;
    QLineEdit* txtTrova = nullptr;
    QPushButton* btnTrova = nullptr;
    ListLinesView* lstRecords = nullptr;
    QLabel* lblRigo03 = nullptr;
    QPushButton* btnChiudi = nullptr;
    QPushButton* btnStampa = nullptr;

    void btnTrovaClick();
    void btnStampaClick();
    void btnChiudiClick();
    // Finds the chosen line's records again and hands the window's receiver
    // what loading them in turn leaves, then closes. A read that fails, or a
    // line that no record gives any more, loads nothing and is said before
    // the window closes; no line current closes without a word.
    void lstRecordsDblClick();

protected:
    // The window's own steps when it is shown, after the frame's (the
    // remembered text and the find field emptied): the focus goes to the
    // find field.
    virtual void formShow();
    // Traces the chosen line back over the whole archive and hands what
    // loading its records in turn leaves to the window's receiver, only once
    // the archive was read to the end (TraceBack in listcore.h): Loaded, or
    // Reachable when no record gives the line any more.
    virtual ArchiveOutcome traceChosen(const QString& line) = 0;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString reportTitle_;
};
