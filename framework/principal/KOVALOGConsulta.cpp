/*
 * Shows the change log of one record in a modal dialog. The constructor builds the grid and the
 * queries, Prepara looks the table up in the dictionary and uses that entry to read the record's
 * key and description and to filter the log by table code and key, and Execute shows the window if
 * Prepara returns true. The dictionary entry has to be read first, since both later queries depend
 * on it.
 */
#include "KOVALOGConsulta.h"

#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "dmPrincipal.h"
#include "kvJanelaPrincipal.h"
#include "kvOracleDataSet.h"
#include "kvRegistroDicionario.h"

#include <QMainWindow>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

// A read-only edit with its caption above it.
QWidget *ItemEmCima(const QString &psCaption, QLineEdit *poEdit)
{
    // LpItem has no parent yet and gets one when the caller puts it into a layout; the label and
    // the edit become its children.
    auto *LpItem = new QWidget;
    auto *LpLayout = new QVBoxLayout(LpItem);
    LpLayout->setContentsMargins(0, 0, 0, 0);
    LpLayout->setSpacing(2);
    LpLayout->addWidget(new QLabel(psCaption));
    LpLayout->addWidget(poEdit);
    poEdit->setReadOnly(true);
    return LpItem;
}

}  // namespace

// The second dictionary query has :CampoPK, :CampoDescricao and :Tabela where SQL needs
// identifiers, which bound values cannot supply; those names come from the entry the first query
// finds.
TFKOVA_LogConsulta::TFKOVA_LogConsulta(QWidget *poPai)
    : QDialog(poPai)
    , QLog(new TkvOracleDataSet(this))
    , tvLog(new TkvGridDBTableView)
    , edID(new QLineEdit)
    , edDescricao(new QLineEdit)
    , FpDicionario(new TkvRegistroDicionario(
          this, dmPrincipal ? dmPrincipal->SessaoORCL : nullptr,
          QStringLiteral("SELECT CodTabelaSistema, Descricao, NomeCampoChave, CampoDescricao, NomeTabela\n"
                         "FROM GLB_DICIONARIO\nWHERE NomeTabela=Upper(:Tabela)\nORDER BY CodDicionario"),
          QStringLiteral("SELECT :CampoPK AS Codigo, :CampoDescricao AS Descricao\nFROM :Tabela\nWHERE :CampoPK=:PK")))
{
    setObjectName(QStringLiteral("FKOVA_LogConsulta"));
    setWindowTitle(QStringLiteral("Histórico de modificações do cadastro"));
    QLog->setObjectName(QStringLiteral("QLog"));
    QLog->SetSession(dmPrincipal ? dmPrincipal->SessaoORCL : nullptr);
    QLog->SetSQL(QStringLiteral("SELECT *\nFROM VW_glb_log\nWHERE CodTabelaSistema=:CodTabelaSistema\n"
                                "  AND codpk=:CodPK\nORDER BY CodLog DESC"));
    QLog->DeclareVariable(QStringLiteral("CODTABELASISTEMA"));
    QLog->DeclareVariable(QStringLiteral("CODPK"));

    auto *LpRegistro = new QGroupBox(QStringLiteral("Registro selecionado"));
    LpRegistro->setObjectName(QStringLiteral("grRegistro"));
    edID->setObjectName(QStringLiteral("edID"));
    edID->setFixedWidth(117);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    auto *LpLinha = new QHBoxLayout(LpRegistro);
    LpLinha->addWidget(ItemEmCima(QStringLiteral("ID:"), edID));
    LpLinha->addWidget(ItemEmCima(QStringLiteral("Descrição:"), edDescricao), 1);
    // Shown, not edited: the group is disabled as a whole.
    LpRegistro->setEnabled(false);

    tvLog->setObjectName(QStringLiteral("tvLog"));
    tvLog->SetSomenteLeitura(true);
    tvLog->setWordWrap(true);
    // Wrapped text gives rows different heights; one uniform height would cut the longer ones.
    tvLog->setUniformRowHeights(false);
    tvLog->SetDataSet(QLog);
    // The operation's text takes the rest of the width and as many lines as it has.
    tvLog->header()->setStretchLastSection(true);
    auto *LpRaiz = new QVBoxLayout(this);
    LpRaiz->addWidget(LpRegistro);
    LpRaiz->addWidget(tvLog->PainelProcura());
    LpRaiz->addWidget(tvLog, 1);
    LpRaiz->addWidget(tvLog->Navegador());
    resize(855, 394);
}

TFKOVA_LogConsulta::~TFKOVA_LogConsulta() { delete FpDicionario; }

// False means that the table has no dictionary entry. A record that cannot be read gets a warning
// but still returns true, because the log is found by table code and key alone.
bool TFKOVA_LogConsulta::Prepara(const QString &psTabela, qint64 piPK)
{
    if (!FpDicionario->LeEntrada(psTabela)) {
        // Without an entry there is neither a record nor a log to show.
        TFkvMensagem::Aviso(psTabela, QStringLiteral("Log não disponível para ") + psTabela + QLatin1Char('.'),
                            FpDicionario->TextoEntrada());
        return false;
    }
    // The description is added to the title already there, so this is meant to run once per form:
    // an entry described as Clientes gives Histórico de modificações do cadastro "Clientes".
    setWindowTitle(windowTitle() + QStringLiteral(" \"") + FpDicionario->Entrada(QStringLiteral("DESCRICAO")).toString()
                   + QLatin1Char('"'));
    if (FpDicionario->LeRegistro(TkvRegistroDicionario::NomesRegistro(), piPK)) {
        edID->setText(FpDicionario->Registro(QStringLiteral("CODIGO")).toString());
        edDescricao->setText(FpDicionario->Registro(QStringLiteral("DESCRICAO")).toString());
    } else {
        TFkvMensagem::Aviso(psTabela, FpDicionario->TextoRegistro(), QString());
    }
    QLog->SetVariable(QStringLiteral("CODTABELASISTEMA"),
                      FpDicionario->Entrada(QStringLiteral("CODTABELASISTEMA")).toLongLong());
    QLog->SetVariable(QStringLiteral("CODPK"), piPK);
    QLog->Open();
    // The operation's text has to stay last, because the header stretches the last section; its
    // own width is given as 0.
    tvLog->DefineColunas({
        {QStringLiteral("CODLOG"), QStringLiteral("Código Interno Da Operação"), 120},
        {QStringLiteral("DHACAO"), QStringLiteral("Realizado Em"), 120},
        {QStringLiteral("V_USUARIOACAO"), QStringLiteral("Realizado Por"), 120},
        {QStringLiteral("V_TPACAO"), QStringLiteral("Ação"), 120},
        {QStringLiteral("DESCRACAO"), QStringLiteral("Operação Realizada"), 0},
    });
    tvLog->AtualizaControles();
    // By now the title, the edits and the log's variables hold their values, so QTabela can be
    // closed.
    FpDicionario->QTabela->Close();
    return true;
}

void TFKOVA_LogConsulta::Execute(const QString &psTabela, qint64 piPK)
{
    // The pointer frees the form after the modal run, after a false Prepara and when reading the
    // log throws.
    std::unique_ptr<TFKOVA_LogConsulta> LpForm(new TFKOVA_LogConsulta(kvJanelaPrincipal::Atual()));
    if (LpForm->Prepara(psTabela, piPK))
        LpForm->exec();
}
