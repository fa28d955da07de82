#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class LinkLabel;
class Picture;

// The help window: a title, a read-only text and a link to the PDF manual.
class TfrmGuida : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget* owner);

    QLabel* lblTitolo;
    QPlainTextEdit* txtGuida;
    LinkLabel* lnkWeb;
    Picture* imgPDF;
    QPushButton* btnChiudi;

    void lnkWebClick();
    void btnChiudiClick();
};
