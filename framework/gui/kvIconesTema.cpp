/*
 * Points Qt at one icon theme and turns the indices of the picture lists into icons from it. Two
 * constant tables give the theme name for an index, and Icone loads that name at two sizes.
 * Instala has to run before icons are loaded, since it sets the theme and the folders that the
 * lookup uses. An index without an entry gives an empty name, which Icone answers with a null
 * icon, so the calls can be chained without a check between them.
 */
#include "kvIconesTema.h"

#include <QDir>
#include <QHash>
#include <QPixmap>
#include <QStandardPaths>

namespace {

const char CsTema[] = "Adwaita";

// Menu entries, programs and categories. 3 (a defect) keeps its drawing: no icon of the
// theme shows a bug.
const QHash<int, QString> &TabelaMenu()
{
    // Built on the first call and shared afterwards. Besides 3, index 9 has no entry either.
    static const QHash<int, QString> STabela = {
        {0, "applications-office"},        // GXR
        {1, "starred"},                    // new feature, favourites
        {2, "accessories-text-editor"},    // change, registers
        {4, "document-new"},
        {5, "x-office-address-book"},      // a register
        {6, "address-book-new"},           // a register, a new tab each time
        {7, "x-office-spreadsheet"},       // table editor
        {8, "system-search"},              // read-only query
        {10, "text-x-generic"},
        {11, "x-office-calendar"},
        {12, "view-refresh"},
        {13, "preferences-system-windows"},
        {14, "mail-send"},
        {15, "application-certificate"},
        {16, "network-server"},            // database
        {17, "printer"},
        {18, "document-save"},
        {19, "edit-delete"},
        {20, "applications-engineering"},  // operations
        {21, "folder-documents"},          // contracts, documents
        {22, "mark-location"},             // map
        {23, "mail-attachment"},
        {24, "dialog-information"},
        {25, "system-users"},              // customers, people, users
        {26, "accessories-calculator"},    // finance, costs
        {27, "package-x-generic"},         // products, purchasing, receiving
        {28, "preferences-system"},        // services, settings
        {29, "x-office-presentation"},     // analyses, monitors
        {30, "contact-new"},               // badges
        {31, "dialog-password"},
        {32, "computer"},                  // sales terminal
        {33, "help-browser"},
        {34, "emblem-important"},          // pending issues
        {35, "security-high"},
        {36, "appointment-new"},
        {37, "x-office-document"},         // reports
        {38, "user-info"},
        {39, "go-home"},                   // work posts, sites
        {40, "system-log-out"},
        {41, "applications-system"},       // administration
        {42, "accessories-dictionary"},    // constants, dictionary
        {43, "applications-utilities"},    // tools
        {44, "mail-send-receive"},         // synchronisation
    };
    return STabela;
}

const QHash<int, QString> &TabelaGrade()
{
    // Covers 0 to 9 without gaps; the indices are independent of those in the menu table, so 1
    // means a different picture here.
    static const QHash<int, QString> STabela = {
        {0, "view-refresh"},       {1, "list-add"},         {2, "accessories-text-editor"},
        {3, "edit-delete"},        {4, "document-properties"}, {5, "document-save-as"},
        {6, "document-open-recent"}, {7, "mail-attachment"}, {8, "appointment-new"},
        {9, "system-search"},
    };
    return STabela;
}

}  // namespace

void kvIconesTema::Instala()
{
    // Starts from the folders Qt already knows and only appends, so those keep their precedence.
    // The checks for duplicates keep the list from growing when this runs again.
    QStringList LslPastas = QIcon::themeSearchPaths();
    for (const QString &LsDados : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString LsPasta = QDir(LsDados).filePath(QStringLiteral("icons"));
        if (!LslPastas.contains(LsPasta))
            LslPastas.append(LsPasta);
    }
    // Added explicitly for sessions whose standard data locations leave these folders out.
    for (const QString &LsPasta : {QStringLiteral("/usr/share/icons"), QStringLiteral("/usr/local/share/icons")})
        if (!LslPastas.contains(LsPasta))
            LslPastas.append(LsPasta);
    QIcon::setThemeSearchPaths(LslPastas);
    QIcon::setThemeName(QString::fromLatin1(CsTema));
}

QString kvIconesTema::NomeTema() { return QString::fromLatin1(CsTema); }

QString kvIconesTema::NomeMenu(int piIndice) { return TabelaMenu().value(piIndice); }

QString kvIconesTema::NomeGrade(int piIndice) { return TabelaGrade().value(piIndice); }

QIcon kvIconesTema::Icone(const QString &psNome, int piLado)
{
    // Checked first so that a missing name ends here with a null icon, which tells the caller to
    // use another picture.
    if (psNome.isEmpty() || !QIcon::hasThemeIcon(psNome))
        return QIcon();
    const QIcon LTema = QIcon::fromTheme(psNome);
    QIcon LIcone;
    // A side of 24 produces pictures of 24 and 48 pixels.
    for (const int LiLado : {piLado, 2 * piLado}) {
        // The theme may have no picture of the wanted size, and actualSize then reports the
        // smaller one it can give.
        QPixmap LImagem = LTema.pixmap(LTema.actualSize(QSize(LiLado, LiLado)));
        // A failure at either size discards the whole icon, so a caller never gets one with only
        // half its sizes.
        if (LImagem.isNull())
            return QIcon();
        // If the theme offers just 16 pixels for a side of 24, the picture is enlarged to 24. The
        // aspect ratio is kept, so one that is not square is not distorted.
        if (LImagem.width() != LiLado)
            LImagem = LImagem.scaled(LiLado, LiLado, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        LIcone.addPixmap(LImagem);
    }
    return LIcone;
}
