/*
 * Imports a bank's payment return files into return lots, lists the items of those lots and hands
 * the lot of the focused item to the database for processing. Filtering drives it: AdicionaFiltro
 * either takes the lot chosen in the form or imports the files listed there, and both ways leave
 * lot codes in FaListaLote, which QPesquisaBeforeOpen binds to the query. ListaArquivos has to run
 * after a change of account, because the import takes the folder and the file names from what it
 * left behind.
 */
#include "Retorno.h"

#include "PAGA_RetornoImportacao.h"
#include "Retorno_Pesquisa.h"

#include "KOVADBGrid.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "Pkgfin.h"
#include "kvEmpresaControles.h"
#include "kvOracleDataSet.h"
#include "kvRegistroClasses.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>

static TkvRegistraClasse<TdmPAGA_Retorno> GRegistro;

TdmPAGA_Retorno::TdmPAGA_Retorno(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmPAGA_Retorno"));
    // The lots are a bound list of codes; an empty one selects nothing.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT A.CodRetorno, A.CodItem, A.Linha, A.CodTituloVencimento, A.Ocorrencias, A.TextoRetorno, b.CodTitulo, "
        "(SELECT max(w.DtPagamento) FROM vw_fin_lotepagtotrans w WHERE w.CodLote = b.CodLote "
        "AND w.CodTituloVencimento = b.CodTituloVencimento) AS DtPagamento, b.TotalAPagar, b.CodLote, "
        "coalesce(c.Nominal, c.Fornecedor) AS Nominal, A.RowId "
        "FROM vw_fin_loteretornoitem A LEFT JOIN vw_fin_titulovencimento b ON (A.CodTituloVencimento = b.CodTituloVencimento) "
        "LEFT JOIN vw_fin_titulo c ON (b.CodTitulo = c.CodTitulo) "
        "WHERE A.CodRetorno = ANY (string_to_array(:LISTALOTE, ',')::numeric[]) ORDER BY A.CodRetorno, A.CodItem"));
    // LISTALOTE travels as one text, such as "12,15", which the server splits at the commas and
    // casts to numeric[], so the number of lots can vary without a change to the SQL. The left
    // joins keep an item whose instalment is not found, with its title columns empty.
    QPesquisa->DeclareVariable(QStringLiteral("LISTALOTE"));
    QPesquisa->SetTabelaBase(QStringLiteral("VW_FIN_LOTERETORNOITEM"));
    // The row key is ROWID, so A.RowId has to stay in the SELECT even though the grid gives it no
    // width.
    QPesquisa->SetCampoChave(QStringLiteral("ROWID"));
}

TdmPAGA_Retorno::~TdmPAGA_Retorno() = default;

void TdmPAGA_Retorno::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    SetClasseFormPesquisa(ClasseForm<TFPAGA_Retorno>());
    SetClasseFormCadastro(nullptr);
    SetNomeObjeto(QStringLiteral("Retorno do Banco"));
    FbUsaFiltroEmpresa = true;
    FaListaLote.clear();
    // The package shares the query's session, so its calls and the list work on the same
    // connection.
    oPKG = std::make_unique<TPkgfin>(QPesquisa->Session());
}

TFPAGA_Retorno *TdmPAGA_Retorno::Form() const
{
    return qobject_cast<TFPAGA_Retorno *>(FoFormPesq.data());
}

QString TdmPAGA_Retorno::TituloTela() const
{
    return FoFormPesq ? FoFormPesq->windowTitle() : QStringLiteral("Retorno de Pagamento Eletrônico");
}

void TdmPAGA_Retorno::ListaArquivos()
{
    TFPAGA_Retorno *LpForm = Form();
    if (!LpForm)
        return;
    LpForm->lbArquivos->clear();
    const QVariant LvConta = LpForm->edCodConta->EditValue();
    // PASTARETORNO is read by name from the lookup's chosen row; without an account the path is
    // emptied, so the folder of the account before does not linger.
    FsPathRetorno = LvConta.isNull() ? QString() : LpForm->edCodConta->ConteudoString(QStringLiteral("PASTARETORNO"));
    LpForm->lbArquivos->addItems(TPAGA_RetornoImportacao::Arquivos(FsPathRetorno));
    LpForm->edLote->DataSetPesquisa()->SetVariable(QStringLiteral("CodConta"), LvConta.isNull() ? QVariant(-1) : LvConta);
    LpForm->edLote->Reload();
}

void TdmPAGA_Retorno::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // Cleared before anything else, or the lots of the previous filter would be listed along with
    // the new ones.
    FaListaLote.clear();
    TFPAGA_Retorno *LpForm = Form();
    if (!LpForm)
        return;
    // A chosen lot is shown; nothing is imported.
    if (const QVariant LvLote = LpForm->edLote->EditValue(); !LvLote.isNull()) {
        // Written as a plain whole number, so code 37 becomes "37", with nothing in it that would
        // upset the split at the commas.
        FaListaLote << QString::number(LvLote.toLongLong());
        return;
    }
    Importa();
}

// Every listed file in list order, each on its own; what went wrong is told file by file.
void TdmPAGA_Retorno::Importa()
{
    // Used without a null test: AdicionaFiltro has already made sure that the form exists.
    TFPAGA_Retorno *LpForm = Form();
    const QVariant LvConta = LpForm->edCodConta->EditValue();
    if (LvConta.isNull() || LpForm->lbArquivos->count() == 0)
        return;
    const QString LsCNPJ = LpForm->edCodConta->ConteudoString(QStringLiteral("DOCUMENTO"));
    // The names are copied out of the widget first, so the loop does not depend on a list box that
    // ListaArquivos clears.
    QStringList LslArquivos;
    for (int i = 0; i < LpForm->lbArquivos->count(); ++i)
        LslArquivos << LpForm->lbArquivos->item(i)->text();
    for (const QString &LsArquivo : LslArquivos) {
        // Emptied per file, so after the loop the box holds the lines of the last file.
        LpForm->mmProgresso->clear();
        const TPAGA_RetornoResultado R = TPAGA_RetornoImportacao::Importa(
            *QPesquisa->Session(), LvConta, QDir(FsPathRetorno).filePath(LsArquivo), LsCNPJ,
            [LpForm](const QString &psLinha) { LpForm->mmProgresso->appendPlainText(psLinha); });
        // A file with another outcome adds no lot and the loop goes on: if the first and third of
        // three files become lots 41 and 43, the list shows "41,43". The message is tested apart,
        // since an imported file may carry one too.
        if (R.eSituacao == TPAGA_RetornoResultado::rsImportado)
            FaListaLote << QString::number(R.iCodRetorno);
        if (!R.sMensagem.isEmpty())
            TFkvMensagem::Aviso(TituloTela(), QString(), R.sMensagem);
    }
    // Read again because the lots just imported change what the form should offer.
    ListaArquivos();
}

void TdmPAGA_Retorno::LimpaFiltroBase()
{
    T_dmGeral::LimpaFiltroBase();
    FaListaLote.clear();
    ListaArquivos();
}

void TdmPAGA_Retorno::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    // Bound at each open, since FaListaLote changes between filters while the SQL stays the same.
    QPesquisa->SetVariable(QStringLiteral("LISTALOTE"), FaListaLote.join(QLatin1Char(',')));
}

void TdmPAGA_Retorno::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    TFPAGA_Retorno *LpForm = Form();
    if (!LpForm)
        return;
    // The bank's answer in sight, next to whom it paid; the line, long, goes last.
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"CODRETORNO", "Cod.Retorno", 75, true, QStringLiteral("0")},
                                                  {"CODITEM", "Item Retorno", 75, true, QStringLiteral("0")},
                                                  {"CODLOTE", "Lote Envio", 70, true, QStringLiteral("0")},
                                                  {"NOMINAL", "Favorecido", 200},
                                                  {"TOTALAPAGAR", "Valor Pagamento", 110, true, QStringLiteral("#,##0.00")},
                                                  {"OCORRENCIAS", "Ocorrências", 85},
                                                  {"TEXTORETORNO", "Texto do Retorno", 320},
                                                  {"DTPAGAMENTO", "Dt.Pagamento", 95},
                                                  {"CODTITULOVENCIMENTO", "Item Vencimento (Interno)", 140, true, QStringLiteral("0")},
                                                  {"CODTITULO", "Título (Interno)", 95, true, QStringLiteral("0")},
                                                  {"LINHA", "Linha", 400},
                                                  {"ROWID", "ROWID", 0, false}});
    LpForm->AtualizaAcoesRetorno();
}

bool TdmPAGA_Retorno::PodeProcessar() const
{
    return QPesquisa->Active() && !QPesquisa->IsEmpty();
}

void TdmPAGA_Retorno::Processar()
{
    if (!PodeProcessar())
        return;
    // Read before the question, so the lot processed is the one in focus when it was asked. The
    // code covers the whole lot, not just the focused item.
    const QVariant LvRetorno = QPesquisa->FieldByName(QStringLiteral("CODRETORNO")).AsVariant();
    if (!TFkvMensagem::Confirmar(TituloTela(), QStringLiteral("Confirma processamento do lote de retorno?"), QString()))
        return;
    // On failure the filter stays as it is and the lot remains in sight.
    if (!ExecutaNoServidor([&] { oPKG->Loteret_Processa(LvRetorno); }))
        return;
    // The form's own action is preferred while it is enabled; without a form, or with the action
    // disabled, the module removes the filter itself.
    if (TFPAGA_Retorno *LpForm = Form(); LpForm && LpForm->ActionRemoverFiltro->isEnabled())
        LpForm->ActionRemoverFiltro->trigger();
    else
        RemoverFiltro();
}
