/*
 * Pairs every picture under the :/art/ resource prefix with the pixel frame it is drawn for, and
 * checks each one against that frame. It must parse with a default size and viewBox that match the
 * frame, and without any qt.svg log message. Rendered onto a transparent image of that size, it
 * must cover at least one pixel in fifty and show more than one colour. The resource tree must
 * also hold exactly the listed files, apart from those under printing/.
 */
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

// The width and height are checked against the renderer's default size and also against a viewBox
// at the origin. A picture with the right size attributes but a shifted or scaled viewBox
// therefore still fails.
struct Art {
    const char* path; // under :/art/
    int width;
    int height;
};

// Every picture of the windows with the frame it is drawn for.
const Art kArt[] = {
    // password windows
    {"password/logo.svg", 60, 63},
    {"password/titolo.svg", 261, 28},
    {"password/padlock.svg", 33, 30},
    {"password/titolo_modifica.svg", 216, 26},
    {"password/chiave.svg", 54, 114},
    // main menu
    {"menu/info.svg", 30, 30},
    {"menu/icona.svg", 141, 85},
    {"menu/titolo.svg", 693, 85},
    {"menu/guida.svg", 29, 28},
    {"menu/sottotitolo.svg", 961, 22},
    {"menu/anagrafica.svg", 289, 253},
    {"menu/btn_anagrafica.svg", 281, 42},
    {"menu/inf_anagrafica.svg", 290, 105},
    {"menu/bollettino.svg", 289, 253},
    {"menu/btn_bollettino.svg", 281, 42},
    {"menu/inf_bollettino.svg", 290, 105},
    {"menu/riepilogo.svg", 289, 253},
    {"menu/btn_riepilogo.svg", 281, 42},
    {"menu/inf_riepilogo.svg", 290, 105},
    {"menu/web.svg", 961, 22},
    {"menu/copyright.svg", 23, 22},
    {"menu/esci.svg", 17, 18},
    // help, about, credits, attachments
    {"guida/banner.svg", 587, 69},
    {"guida/pdf.svg", 27, 27},
    {"info/logo.svg", 392, 54},
    {"info/email.svg", 23, 16},
    {"splash/credits.svg", 625, 380},
    {"splash/web.svg", 39, 36},
    {"allega/graffetta.svg", 46, 47},
    {"allega/gomma.svg", 22, 22},
    // list windows
    {"liste/banner.svg", 817, 53},
    {"liste/lente.svg", 32, 32},
    // slip window, year panel
    {"slip/anno_titolo.svg", 961, 85},
    {"slip/anno_bollettino.svg", 560, 420},
    {"slip/anno_apri.svg", 300, 30},
    {"slip/guida.svg", 29, 28},
    {"slip/esci.svg", 17, 18},
    // slip window, slip panel
    {"comandi/nuovo.svg", 148, 32},
    {"comandi/duplica.svg", 148, 32},
    {"comandi/salva.svg", 148, 32},
    {"comandi/allega.svg", 148, 32},
    {"comandi/trova.svg", 148, 32},
    {"slip/cmd_stampa_bis.svg", 148, 32},
    {"slip/cmd_stampa_ter.svg", 148, 32},
    {"slip/cmd_dasaldare.svg", 148, 32},
    {"slip/cmd_scaduti.svg", 148, 32},
    {"comandi/esporta.svg", 148, 32},
    {"comandi/guida.svg", 148, 32},
    {"comandi/esci.svg", 148, 32},
    {"slip/nav_primo.svg", 32, 32},
    {"slip/nav_indietro.svg", 32, 32},
    {"slip/nav_avanti.svg", 32, 32},
    {"slip/nav_ultimo.svg", 32, 32},
    {"slip/form_titolo.svg", 300, 30},
    {"slip/form_marchio.svg", 120, 30},
    {"slip/form_serie.svg", 100, 22},
    {"slip/euro_cc.svg", 120, 22},
    {"slip/di_euro.svg", 60, 22},
    {"slip/box_titolo.svg", 273, 60},
    {"slip/box_bollettino.svg", 273, 180},
    {"slip/box_logo.svg", 273, 60},
    {"slip/importa.svg", 27, 27},
    {"slip/saldato.svg", 24, 24},
    {"slip/decoro.svg", 148, 120},
    // card window
    {"anagrafica/sezione01.svg", 97, 135},
    {"anagrafica/sezione02.svg", 97, 87},
    {"anagrafica/sezione03.svg", 97, 87},
    {"anagrafica/sezione04.svg", 97, 87},
    {"anagrafica/sezione05.svg", 97, 103},
    {"anagrafica/cmd_anteprima.svg", 148, 32},
    {"anagrafica/cmd_stampa.svg", 148, 32},
    {"anagrafica/cmd_pdf.svg", 148, 32},
    {"anagrafica/cmd_ricontatta.svg", 148, 32},
    {"anagrafica/decoro.svg", 177, 121},
    {"anagrafica/nav_primo.svg", 15, 22},
    {"anagrafica/nav_indietro.svg", 10, 22},
    {"anagrafica/nav_avanti.svg", 10, 22},
    {"anagrafica/nav_ultimo.svg", 15, 22},
    {"anagrafica/btn_email.svg", 22, 22},
    {"anagrafica/btn_controlla.svg", 22, 22},
    {"anagrafica/chiocciola.svg", 32, 32},
    {"anagrafica/euro.svg", 32, 32},
    // check windows
    {"controlla/codfisc.svg", 421, 73},
    {"controlla/partitaiva.svg", 421, 73},
    {"controlla/carta.svg", 457, 73},
    {"controlla/iban.svg", 545, 85},
};

// The printing pictures have their own owner and their own checks.
const QString kOtherOwners = QStringLiteral("printing/");

QString Resource(const char* path)
{
    // For example, "menu/esci.svg" becomes ":/art/menu/esci.svg", the form that the resource walk
    // below strips back off.
    return QStringLiteral(":/art/") + QLatin1String(path);
}

// Collects what the SVG parser complains about while a picture loads:
// anything it warns about is drawn differently from what was meant.
struct SvgWarnings {
    // This is static because a Qt message handler is a plain function pointer with no object to
    // hold state, so only one SvgWarnings should be alive at a time.
    static inline QStringList messages;
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // Only non-debug messages whose category starts with qt.svg are kept. The null check
        // covers messages logged without a category. Nothing is passed on to the previous handler,
        // so these messages are swallowed while the guard lives.
        if (type != QtDebugMsg && QByteArray(context.category ? context.category : "").startsWith("qt.svg"))
            messages << message;
    }
    QtMessageHandler previous;
    // The handler in place before is kept so the destructor can restore it. Messages left over
    // from the previous picture are cleared here.
    SvgWarnings() : previous(qInstallMessageHandler(&Handler)) { messages.clear(); }
    ~SvgWarnings() { qInstallMessageHandler(previous); }
};

} // namespace

TEST(Art, EveryPictureLoadsWithoutWarningsAtItsFrameSize)
{
    for (const Art& art : kArt) {
        SCOPED_TRACE(art.path);
        // This is created before the renderer, so warnings raised while the constructor parses the
        // file are caught. It is destroyed at the end of each iteration.
        SvgWarnings warnings;
        QSvgRenderer renderer(Resource(art.path));
        ASSERT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.defaultSize().width(), art.width);
        EXPECT_EQ(renderer.defaultSize().height(), art.height);
        // The viewBox must start at the origin and span exactly the frame, so one user unit maps
        // to one pixel.
        EXPECT_TRUE(renderer.viewBoxF() == QRectF(0, 0, art.width, art.height));
        EXPECT_TRUE(SvgWarnings::messages.isEmpty()) << SvgWarnings::messages.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(Art, EveryPictureDrawsSomethingVisible)
{
    for (const Art& art : kArt) {
        SCOPED_TRACE(art.path);
        QSvgRenderer renderer(Resource(art.path));
        QImage image(art.width, art.height, QImage::Format_ARGB32);
        // Starting fully transparent lets alpha alone tell painted pixels from untouched ones.
        image.fill(Qt::transparent);
        {
            // The painter lives in its own scope, so painting has ended before the pixels are
            // read.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
        }
        qsizetype painted = 0;
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) > 0)
                    ++painted;
                // Every pixel goes into the set, transparent ones included. A single flat colour
                // that covers only part of the frame therefore still counts as two colours, the
                // fill and the background.
                colours.insert(pixel);
            }
        }
        // Something covers a real part of the frame, and it is not one flat fill.
        EXPECT_GE(painted * 50, qsizetype(art.width) * art.height) << painted << " pixels";
        EXPECT_GE(colours.size(), 2);
    }
}

TEST(Art, ResourcesHoldExactlyThePicturesOfTheTable)
{
    QSet<QString> listed;
    for (const Art& art : kArt) {
        // A duplicate entry in the table is reported here; the set alone would hide it.
        EXPECT_FALSE(listed.contains(QLatin1String(art.path))) << art.path << " listed twice";
        listed.insert(QLatin1String(art.path));
    }
    QSet<QString> found;
    QDirIterator it(QStringLiteral(":/art"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Stripping the prefix gives the table's form, so ":/art/menu/esci.svg" yields
        // "menu/esci.svg".
        const QString path = it.next().mid(QStringLiteral(":/art/").size());
        // Files under printing/ are skipped, so they need no entry in the table.
        if (!path.startsWith(kOtherOwners))
            found.insert(path);
    }
    // The comparison runs both ways: a listed picture missing from the resources fails, and so
    // does a resource with no size in the table.
    for (const QString& path : listed)
        EXPECT_TRUE(found.contains(path)) << path.toStdString() << " is not among the resources";
    for (const QString& path : found)
        EXPECT_TRUE(listed.contains(path)) << path.toStdString() << " has no size in the table";
}
