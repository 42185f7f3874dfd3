/*
 * Shows, as cards, the follow-up notes of one record and lets the user add new ones. Execute
 * builds the dialog, calls Prepara and runs it modally. Prepara reads the data dictionary first,
 * because the window title, the tabs, the person and the table code come from it, and then calls
 * AbreNotas, which runs the single notes query with the stored codes. A new note goes through two
 * hooks of the data set: NovaNota fills in its origin and author, and AplicaNota sends it to the
 * database package. FiAba remembers which tab is loaded, so that a refused tab change can be
 * undone.
 */
#include "KOVA_FollowUp.h"

#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "Pkgglb.h"
#include "dmPrincipal.h"
#include "kvCartoes.h"
#include "kvJanelaPrincipal.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvRegistroDicionario.h"

#include <QMainWindow>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// The first query finds the dictionary entry by table name; the second takes its table and column
// names from that entry, so it can only run after the first. The Nvl calls supply defaults:
// without a CAMPODESCFUP the person field describes itself, and without a subject the note gets
// 67.
TFKOVA_FollowUp::TFKOVA_FollowUp(QWidget *poPai)
    : QDialog(poPai)
    , QFollowUp(new TkvOracleDataSet(this))
    , gridFollowUpLayout(new TkvCartoes)
    , lgTipo(new QTabBar)
    , FpDicionario(new TkvRegistroDicionario(
          this, dmPrincipal->SessaoORCL,
          QStringLiteral("SELECT CodDicionario, CodTabelaSistema, Descricao, NomeCampoChave, CampoDescricao, NomeTabela, "
                         "CAMPOFUP, Nvl(CAMPODESCFUP, CAMPOFUP) as DESCFUP, Nvl(consAssuntoFUP,67/*Comercial*/) as "
                         "consAssunto FROM GLB_DICIONARIO WHERE NomeTabela=Upper(:Tabela) ORDER BY CodDicionario"),
          QStringLiteral("SELECT :CampoPK AS Codigo, :CampoDescricao AS Descricao, :CAMPOFUP as CAMPOFUP, :DESCFUP as "
                         "DESCFUP FROM :Tabela WHERE :CampoPK=:PK")))
{
    setObjectName(QStringLiteral("FKOVA_FollowUp"));
    QFollowUp->setObjectName(QStringLiteral("QFollowUp"));
    QFollowUp->SetSession(dmPrincipal->SessaoORCL);
    // One query serves both tabs. With piMostraPessoa at 0 the table code and the key choose the
    // notes; with 1 only the person's code does, and the other two variables have no effect.
    QFollowUp->SetSQL(QStringLiteral(
        "SELECT c.ROWID, c.* FROM vw_glb_followup c WHERE ((:piMostraPessoa = 0) AND (CodTabelaSistema=:CodTabelaSistema "
        "AND codpk=:CodPK)) OR ((:piMostraPessoa = 1) AND (codpessoa=:codPessoa)) ORDER BY CodFollowUp DESC"));
    for (const char *LsVariavel : {"PIMOSTRAPESSOA", "CODTABELASISTEMA", "CODPK", "CODPESSOA"})
        QFollowUp->DeclareVariable(QLatin1String(LsVariavel));
    QFollowUp->SetOnNewRecord([this](TkvOracleDataSet *) { NovaNota(); });
    QFollowUp->SetOnApplyRecord([this](TkvOracleDataSet *, QChar pAcao, bool &pbAplicado, QString &) {
        AplicaNota(pAcao, pbAplicado);
    });

    lgTipo->setObjectName(QStringLiteral("lgTipo"));
    lgTipo->addTab(QStringLiteral("Registro selecionado"));
    // The index is -1 when the bar has no current tab. An index equal to FiAba is already loaded,
    // so reading it again would gain nothing.
    connect(lgTipo, &QTabBar::currentChanged, this, [this](int piAba) {
        if (piAba < 0 || piAba == FiAba)
            return;
        // A note being typed is kept or dropped first, as on closing.
        if (!gridFollowUpLayout->PodeFechar(windowTitle())) {
            // The bar has already moved when this signal arrives, so it is put back on the loaded
            // tab. Signals are held meanwhile, so that the way back is not taken for another
            // change by the user.
            const QSignalBlocker LBloqueio(lgTipo);
            lgTipo->setCurrentIndex(FiAba);
            return;
        }
        gridFollowUpLayout->Executa([this, piAba] { AbreNotas(piAba); });
    });

    TkvCartoes &LCartoes = *gridFollowUpLayout;
    LCartoes.setObjectName(QStringLiteral("gridFollowUpLayout"));
    LCartoes.SetTituloCartao(QStringLiteral("Contato [RecordIndex] de [RecordCount]"));
    LCartoes.SetTextoVazio(QStringLiteral("<Sem contatos realizados>"));
    LCartoes.SetEditaSoInserindo(true);
    // Only CONSMEIO, CONTATO and TEXTO come with a function that creates an editor. USUARIO,
    // DHCADASTRO and CODPK get their values from NovaNota, and ASSUNTO is read from the view.
    LCartoes.DefineCampos({
        {QStringLiteral("ASSUNTO"), QStringLiteral("Assunto origem"), {}, {}},
        {QStringLiteral("CODPK"), QStringLiteral("Identificador origem"), {}, {}},
        {QStringLiteral("USUARIO"), QStringLiteral("Informado por"), {}, {}},
        {QStringLiteral("CONSMEIO"), QStringLiteral("Meio de contato"),
         [] {
             auto *LpMeios = new TkvDBComboBoxLookup;
             LpMeios->setObjectName(QStringLiteral("edMeio"));
             LpMeios->SetSQLText(QStringLiteral("SELECT c.CodConstante, c.Descricao FROM GLB_CONSTANTE c WHERE codgrupo=24 "
                                                "AND boolativo=1 ORDER BY Descricao"));
             return LpMeios;
         },
         QStringLiteral("MEIO")},
        {QStringLiteral("CONTATO"), QStringLiteral("Contato com"), [] { return new QLineEdit; }, {}},
        {QStringLiteral("DHCADASTRO"), QStringLiteral("Informado em"), {}, {}},
        {QStringLiteral("TEXTO"), QStringLiteral("Descrição do Contato"),
         [] {
             auto *LpTexto = new QPlainTextEdit;
             // Tab moves on to the next control instead of being typed into the text.
             LpTexto->setTabChangesFocus(true);
             return LpTexto;
         },
         {}},
    });
    LCartoes.SetDataSet(QFollowUp);
    // Notes are only added.
    LCartoes.Botao(TkvCartoes::nbApagar)->hide();
    LCartoes.Botao(TkvCartoes::nbAlterar)->hide();
    // The saved row still lacks what the view works out, such as ASSUNTO, so the notes are read
    // again. The query puts the highest code first, so First lands on the newest note.
    connect(&LCartoes, &TkvCartoes::Gravou, this, [this] {
        QFollowUp->Refresh();
        QFollowUp->First();
    });

    // The tab bar and the cards were created without a parent; adding them to this layout makes
    // the dialog their owner.
    auto *LpRaiz = new QVBoxLayout(this);
    LpRaiz->addWidget(lgTipo);
    LpRaiz->addWidget(gridFollowUpLayout, 1);
    resize(620, 600);
}

// Runs before the base class deletes the child objects, so the session's data set and the widgets
// still exist when the dictionary reader goes.
TFKOVA_FollowUp::~TFKOVA_FollowUp() { delete FpDicionario; }

void TFKOVA_FollowUp::Prepara(const QString &psTabela, qint64 piPK)
{
    FiPK = piPK;
    if (!FpDicionario->LeEntrada(psTabela))
        TFkvMensagem::Aviso(psTabela, QStringLiteral("Followup não disponível para ") + psTabela + QLatin1Char('.'),
                            FpDicionario->TextoEntrada());
    FiconsAssunto = FpDicionario->Entrada(QStringLiteral("CONSASSUNTO")).toInt();
    const QString LsCampoFup = FpDicionario->Entrada(QStringLiteral("CAMPOFUP")).toString();
    // The person's tab must be the second one, because its index is passed on as piMostraPessoa =
    // 1. The comparison ignores case: a key CODPESSOA and a field CodPessoa count as the same
    // column, and no tab is added.
    if (!LsCampoFup.isEmpty()
        && LsCampoFup.compare(FpDicionario->Entrada(QStringLiteral("NOMECAMPOCHAVE")).toString(), Qt::CaseInsensitive) != 0)
        lgTipo->addTab(QStringLiteral("Histórico"));
    const QString LsDescricao = FpDicionario->Entrada(QStringLiteral("DESCRICAO")).toString();
    setWindowTitle(LsDescricao + QStringLiteral(" - Followup"));
    if (!FpDicionario->LeRegistro(TkvRegistroDicionario::NomesRegistro()
                                      + QList<QPair<QString, QString>>{{QStringLiteral("CAMPOFUP"), QStringLiteral("CAMPOFUP")},
                                                                       {QStringLiteral("DESCFUP"), QStringLiteral("DESCFUP")}},
                                  piPK))
        TFkvMensagem::Aviso(psTabela, QStringLiteral("Não foi possível ler o registro."), FpDicionario->TextoRegistro());
    lgTipo->setTabText(0, LsDescricao + QLatin1Char(' ') + FpDicionario->Registro(QStringLiteral("DESCRICAO")).toString());
    if (lgTipo->count() > 1)
        lgTipo->setTabText(1, dmPrincipal->dicionarioTituloCampo(FpDicionario->Entrada(QStringLiteral("CODDICIONARIO")).toInt(),
                                                                  FpDicionario->Entrada(QStringLiteral("DESCFUP")).toString().toUpper())
                                  + QLatin1Char(' ') + FpDicionario->Registro(QStringLiteral("DESCFUP")).toString());
    // An empty person field becomes 0 here.
    FiCodPessoa = FpDicionario->Registro(QStringLiteral("CAMPOFUP")).toLongLong();
    FiCodTabelaSistema = FpDicionario->Entrada(QStringLiteral("CODTABELASISTEMA")).toLongLong();
    // Without the table's code a new note would belong to no record.
    gridFollowUpLayout->SetPermiteInserir(FiCodTabelaSistema > 0);
    // The author of a new note, as the server knows the logged-on user.
    TkvOracleQuery LUsuario;
    LUsuario.SetSession(dmPrincipal->SessaoORCL);
    LUsuario.SetSQL(QStringLiteral("SELECT u.codusuario, coalesce(u.apelido, u.nome) FROM vw_glb_usuarioatual u "
                                   "WHERE u.codusuario = pkgkova.kvgetuser()"));
    LUsuario.Execute();
    // When the query returns no row, the author's code and name stay empty in new notes.
    if (!LUsuario.Eof()) {
        FvCodUsuario = LUsuario.Field(0);
        FsUsuario = LUsuario.FieldAsString(1);
    }
    AbreNotas(0);
}

void TFKOVA_FollowUp::AbreNotas(int piMostraPessoa)
{
    // Set before the query runs, so the tab handler compares later changes with this tab.
    FiAba = piMostraPessoa;
    QFollowUp->Close();
    QFollowUp->SetVariable(QStringLiteral("PIMOSTRAPESSOA"), piMostraPessoa);
    QFollowUp->SetVariable(QStringLiteral("CODTABELASISTEMA"), FiCodTabelaSistema);
    QFollowUp->SetVariable(QStringLiteral("CODPK"), FiPK);
    QFollowUp->SetVariable(QStringLiteral("CODPESSOA"), FiCodPessoa);
    QFollowUp->Open();
}

void TFKOVA_FollowUp::Execute(const QString &psTabela, qint64 piPK)
{
    // The main window is the parent for placement, but the pointer frees the dialog as soon as
    // exec returns, or when Prepara raises.
    std::unique_ptr<TFKOVA_FollowUp> LpForm(new TFKOVA_FollowUp(kvJanelaPrincipal::Atual()));
    LpForm->Prepara(psTabela, piPK);
    LpForm->exec();
}

// Called for each new row. The note belongs to the record the dialog was opened for, even when it
// is added from the person's tab, and it carries the person's code so that both tabs find it.
// USUARIO and DHCADASTRO only fill the card: AplicaNota does not send them.
void TFKOVA_FollowUp::NovaNota()
{
    auto LDefine = [this](const char *psCampo, const QVariant &pvValor) {
        QFollowUp->FieldByName(QLatin1String(psCampo)).SetValue(pvValor);
    };
    LDefine("CODUSUARIO", FvCodUsuario);
    LDefine("USUARIO", FsUsuario);
    LDefine("DHCADASTRO", QDateTime::currentDateTime());
    LDefine("CODPK", FiPK);
    LDefine("CONSASSUNTO", FiconsAssunto);
    LDefine("CODPESSOA", FiCodPessoa);
    LDefine("CODTABELASISTEMA", FiCodTabelaSistema);
}

void TFKOVA_FollowUp::AplicaNota(QChar pAcao, bool &pbAplicado)
{
    // Set before the action is examined, so anything other than an insert is reported as applied
    // without reaching the database.
    pbAplicado = true;
    if (pAcao != QLatin1Char('I'))
        return;
    auto LCampo = [this](const char *psNome) { return QFollowUp->FieldByName(QLatin1String(psNome)).AsVariant(); };
    QVariant LvCodigo;
    {
        TPkgglb LPacote(QFollowUp->Session());
        LPacote.Cadfollowup(QStringLiteral("I"), LvCodigo, LCampo("CONSASSUNTO"), LCampo("CODPESSOA"),
                            LCampo("CODTABELASISTEMA"), LCampo("CODUSUARIO"), LCampo("CONSMEIO"), LCampo("CODPK"),
                            LCampo("CONTATO"), LCampo("TEXTO"));
    }
    // Reached only when the package call did not raise. The code it returned is then put into the
    // row, which had none until now.
    QFollowUp->Session()->Commit();
    QFollowUp->FieldByName(QStringLiteral("CODFOLLOWUP")).SetValue(LvCodigo);
}

// Accepting, rejecting and closing the window all end here, so a note still being typed can keep
// the dialog open.
void TFKOVA_FollowUp::done(int piResultado)
{
    if (gridFollowUpLayout->PodeFechar(windowTitle()))
        QDialog::done(piResultado);
}
