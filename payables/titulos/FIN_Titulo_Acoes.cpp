// The payable titles' list: its filter, columns and actions, the imports, the report values
// and the list embedded in a service order.
#include "FIN_Titulo.h"

#include "FIN_TituloRegras.h"
#include "FIN_Titulo_ImportaRateio.h"
#include "FIN_Titulo_Pesquisa.h"

#include "FORMBaseImporta.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgfin.h"
#include "kvEmpresaControles.h"
#include "kvModeloGrade.h"
#include "kvModuloEmbutido.h"
#include "kvOracleDataSet.h"
#include "kvRodapeGrade.h"

#include <QApplication>

#include <memory>

// Adds the list's conditions one at a time through MontaFiltroBase. An embedded list takes a
// single condition and leaves early, so neither the form's conditions nor the company narrow the
// titles of its order.
void TdmFIN_Titulo::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // A service order's titles: its number, bound; the host's screen has no filters to show.
    if (!FvIDOS.isNull()) {
        // The text holds just the name :PIDOS; its value is given in QPesquisaBeforeOpen.
        MontaFiltroBase(QStringLiteral("a.IDOS = :PIDOS"));
        return;
    }
    // Without the titles' own form there are no conditions to collect, but the company below still
    // applies.
    if (auto *LpForm = qobject_cast<TFFIN_Titulo *>(FoFormPesq.data()))
        for (const QString &LsCondicao : LpForm->Condicoes())
            MontaFiltroBase(LsCondicao);
    // The company chosen in the filter: a number the program holds.
    if (FiltraEmpresa() && CodEmpresa() > 0)
        MontaFiltroBase(QStringLiteral("a.CodEmpresa=%1").arg(CodEmpresa()));
}

void TdmFIN_Titulo::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    // Declared at the first open and then set at each one, also for the plain list, where FvIDOS
    // is null and the filter built above does not mention it.
    if (!QPesquisa->Variables().Declarada(QStringLiteral("PIDOS")))
        QPesquisa->DeclareVariable(QStringLiteral("PIDOS"));
    QPesquisa->SetVariable(QStringLiteral("PIDOS"), FvIDOS);
}

void TdmFIN_Titulo::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    // Cast to the base form, since nothing here needs more than its grid.
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    const QString LsValor = QStringLiteral("#,##0.00");
    const QString LsInteiro = QStringLiteral("0");
    // The names must match columns of vw_fin_titulo, which the query brings in with a.*; a column
    // renamed in the view has to be renamed here too.
    kvEmpresaControles::Colunas(LpForm->Grade(),
                                {{"CODIGODOCUMENTO", "Documento Interno", 90, true, LsInteiro},
                                 {"FORNECEDOR", "Favorecido", 220},
                                 {"DOCUMENTO", "Tipo do Documento", 130},
                                 {"NUMERODOCUMENTO", "Número do Documento", 110},
                                 {"DTEMISSAODOCUMENTO", "Emitido em", 90},
                                 {"VALORTITULO", "Valor do Título", 110, true, LsValor},
                                 {"DTVENCIMENTOPROX", "Próximo vencimento", 110},
                                 {"DTVENCIMENTOFINAL", "Último vencimento", 110},
                                 {"PARCELAS", "Parcelas", 65, true, LsInteiro},
                                 {"VALORPAGTO", "Valor Pagamento", 110, true, LsValor},
                                 {"VALORPAGO", "Valor Pago", 110, true, LsValor},
                                 {"PERCPAGO", "% do Pagamento", 95, true, LsValor},
                                 {"SALDOAPAGAR", "Saldo a Pagar", 110, true, LsValor},
                                 {"PARCELASABERTAS", "Parc.Abertas", 80, true, LsInteiro},
                                 {"V_DTPAGAMENTO", "Último Pagto.", 90},
                                 {"SITUACAO", "Situação Atual", 150},
                                 {"LIBERACAO", "Liberação", 160},
                                 {"OBSERVACAO", "Observação", 200},
                                 {"FORMAINCLUSAO", "Forma de inclusão", 130},
                                 {"CLASSIFICACAO", "Classificação financeira", 160},
                                 {"CONTACONTABIL", "Classificação contábil", 160},
                                 {"CCUSTO", "Centro de Custos", 160},
                                 {"DHCADASTRO", "Cadastrado Em", 120},
                                 {"APROVADOEM", "Aprovado em", 120},
                                 {"USUARIOAPROVOU", "Aprovado por", 120},
                                 {"CODTITULO", "ID Título", 70, false, LsInteiro},
                                 {"USUARIO", "Cadastrado Por", 120, false},
                                 {"V_CNPJCPF", "CNPJ/CPF Favorecido", 130, false},
                                 {"NOMINAL", "Nominal", 180, false},
                                 {"VALORORIGINAL", "Valor Original", 110, false, LsValor},
                                 {"DHSITUACAO", "Situação em", 120, false},
                                 {"DTCONTABILIZACAO", "Dt. Contabilização", 110, false}});
    // The footer is optional. It counts the titles under the payee, as in "12 título(s)", and sums
    // four money columns in the format of their cells.
    if (TkvRodapeGrade *LpRodape = LpForm->Grade()->Rodape())
        LpRodape->DefineResumos(
            {{QStringLiteral("FORNECEDOR"), TkvTipoResumo::Contagem, QStringLiteral("%1 título(s)")},
             {QStringLiteral("VALORTITULO"), TkvTipoResumo::Soma, QString(), LsValor},
             {QStringLiteral("VALORPAGTO"), TkvTipoResumo::Soma, QString(), LsValor},
             {QStringLiteral("VALORPAGO"), TkvTipoResumo::Soma, QString(), LsValor},
             {QStringLiteral("SALDOAPAGAR"), TkvTipoResumo::Soma, QString(), LsValor}});
}

// The common path of the actions on the focused title: test, question, action, commit and a new
// reading of the list. The callback does the work and must not commit by itself, so that a failure
// can still be rolled back as a whole. The result is true once the commit has gone through.
bool TdmFIN_Titulo::AcaoNoTitulo(const QString &psPergunta, const QString &psDetalhe,
                                 const std::function<void(const QVariant &)> &pAcao)
{
    // FbOcupado keeps a second action from starting while another is still running.
    if (FbOcupado || !QPesquisa->Active() || QPesquisa->IsEmpty())
        return false;
    // An empty question means no question: CancelarBaixa goes straight on to the package call.
    if (!psPergunta.isEmpty() && !TFkvMensagem::Confirmar(TituloMensagem(), psPergunta, psDetalhe))
        return false;
    const QVariant LvTitulo = QPesquisa->FieldByName(QStringLiteral("CODTITULO")).AsVariant();
    bool LbFeito = false;
    // Errors are caught inside the callback, so the rollback and the message happen while the
    // module is still marked busy.
    ExecutaOcupado([&] {
        try {
            pAcao(LvTitulo);
            QPesquisa->Commit();
            // Set after the commit, so a failing commit also counts as not done.
            LbFeito = true;
        } catch (const std::exception &E) {
            // A rollback can fail as well, for instance on a lost connection, and without its own
            // try that error would replace E.
            try {
                QPesquisa->Rollback();
            } catch (const std::exception &) {
                // The first error is the one to show.
            }
            TrataExcecao(E);
        }
    });
    // Read again after a failure too, so that the list shows what the database holds and not what
    // was attempted.
    Atualizar(true);
    return LbFeito;
}

bool TdmFIN_Titulo::Liberar()
{
    // The question is put together before AcaoNoTitulo makes its own test, so the document number
    // needs the same test here; without a row the text stays empty and is not shown, since
    // AcaoNoTitulo leaves first.
    const QString LsDocumento =
        QPesquisa->Active() && !QPesquisa->IsEmpty() ? QPesquisa->FieldByName(QStringLiteral("CODIGODOCUMENTO")).AsString()
                                                     : QString();
    return AcaoNoTitulo(QStringLiteral("Confirma liberação de pagamento do título <b>%1</b>?").arg(LsDocumento), QString(),
                        [this](const QVariant &pvTitulo) { oPKG->Tituloliberar(pvTitulo); });
}

bool TdmFIN_Titulo::CancelarLiberacao()
{
    return AcaoNoTitulo(QStringLiteral("Confirma cancelamento da liberação do título?"), QString(),
                        [this](const QVariant &pvTitulo) { oPKG->Titulodeslibera(pvTitulo, 1); });
}

bool TdmFIN_Titulo::CancelarBaixa()
{
    return AcaoNoTitulo(QString(), QString(), [this](const QVariant &pvTitulo) { oPKG->Cancelabaixamanual(pvTitulo); });
}

// Does not go through AcaoNoTitulo, which would read the whole list again underneath the open form
// and works on the focused title, not on an instalment.
bool TdmFIN_Titulo::CancelarBaixaVencimento(const QVariant &pvCodTituloVencimento)
{
    // While the title's form is open over the list only its instalments are read again.
    if (pvCodTituloVencimento.isNull()
        || !TFkvMensagem::Confirmar(TituloMensagem(),
                                    QStringLiteral("Confirma cancelamento da liquidação do vencimento selecionado?"), QString()))
        return false;
    try {
        oPKG->Cancelabaixamanualvencto(pvCodTituloVencimento);
        // The package was created on QPesquisa's session, so this commit covers its call.
        QPesquisa->Commit();
    } catch (const std::exception &E) {
        try {
            QPesquisa->Rollback();
        } catch (const std::exception &) {
            // The first error is the one to show.
        }
        TrataExcecao(E);
        return false;
    }
    if (QVencimento->Active())
        QVencimento->Refresh();
    // With the form open the reading is put off: ApresentaEdicao finds the flag once the form has
    // closed and clears it. Otherwise the list is read at once.
    if (FoFormEdicao)
        FbReleLista = true;
    else
        Atualizar(true);
    return true;
}

bool TdmFIN_Titulo::Renegociar()
{
    return AcaoNoTitulo(QStringLiteral("Confirma renegociação do título ?"), QString(),
                        [this](const QVariant &pvTitulo) { oPKG->Titulorenegociar(pvTitulo); });
}

// Deletes a title only when it is cancelled; the tests run in order, so the situation is read when
// there is a row to read it from. The callback ignores the key it is given, because Delete works
// on the row in focus, and AcaoNoTitulo then commits.
bool TdmFIN_Titulo::ExcluirCancelado()
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty()
        || QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).AsVariant().toInt() != FINTitulo::SituacaoCancelado)
        return false;
    // The header's delete goes through TITULOCAD, which asks for the access code on the server.
    return AcaoNoTitulo(QStringLiteral("Confirma exclusão do título cancelado?"),
                        QStringLiteral("Obs.: Uma vez excluído ficará liberado para que o título seja informado novamente."),
                        [this](const QVariant &) { QPesquisa->Delete(); });
}

void TdmFIN_Titulo::ImportarSimples()
{
    try {
        T_FormImporta *LpImporta = T_FormImporta::Executar(QStringLiteral("pkgfin"), QStringLiteral("tituloImportaSimples"),
                                                           QPesquisa->Session());
        // The list is read again when the import window is destroyed, whether or not it imported
        // anything. With this module as the context object, the connection ends if the module goes
        // first.
        connect(LpImporta, &QObject::destroyed, this, [this] { Atualizar(true); });
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

TFSPAG_Titulo_Importa *TdmFIN_Titulo::ImportarRateio()
{
    // ApresentaEdicao opens QValoresCTB before the form and closes it afterwards, so an open
    // dataset means that a title is being edited.
    if (!QValoresCTB->Active())
        return nullptr;
    auto *LpImporta = new TFSPAG_Titulo_Importa(this, qApp->activeWindow());
    // Qt deletes the window after it closes, so a caller must not use the returned pointer beyond
    // that point.
    LpImporta->setAttribute(Qt::WA_DeleteOnClose);
    // Set ahead of ApresentaDados, because Qt does not apply a change of modality to a window
    // already on screen.
    LpImporta->setWindowModality(Qt::ApplicationModal);
    LpImporta->ApresentaDados();
    return LpImporta;
}

// The two values exclude each other. With the list unfiltered viCodTitulo gives the focused title
// and vsTitulos is null; with it narrowed it is the other way round. An empty list or an unknown
// name gives null, and the case of the name does not matter.
QVariant TdmFIN_Titulo::ValorRelatorio(const QString &psNome) const
{
    const bool LbLista = QPesquisa->Active() && !QPesquisa->IsEmpty();
    auto *LpForm = qobject_cast<T_FormPesquisa *>(FoFormPesq.data());
    TkvModeloGrade *LpModelo = LpForm ? LpForm->Grade()->Modelo() : nullptr;
    // Conditions of the filter panel do not count as narrowing, since they are already part of the
    // query. Without a form there is no grid model, and the list is taken as unfiltered.
    const bool LbFiltrada = LpModelo && (LpModelo->TemFiltros() || !LpModelo->TextoProcura().isEmpty());
    if (psNome.compare(QLatin1String("viCodTitulo"), Qt::CaseInsensitive) == 0)
        return LbLista && !LbFiltrada ? QPesquisa->FieldByName(QStringLiteral("CODTITULO")).AsVariant() : QVariant();
    if (psNome.compare(QLatin1String("vsTitulos"), Qt::CaseInsensitive) == 0) {
        if (!LbLista || !LbFiltrada)
            return QVariant();
        // Codes the program read, joined: the report binds them as a list.
        const int LiColuna = QPesquisa->FieldByName(QStringLiteral("CODTITULO")).Index();
        // The model is certain to exist from here on, because LbFiltrada can be true only with
        // one.
        QStringList LaCodigos;
        // The visible rows come as row numbers of the dataset, so the codes are read cell by cell
        // and the focused title does not move.
        for (int LiLinha : LpModelo->LinhasVisiveis())
            LaCodigos.append(QString::number(QPesquisa->ValorCelula(LiLinha, LiColuna).toLongLong()));
        // When the narrowing leaves no row the answer is "0", so the report still gets a number to
        // bind.
        return LaCodigos.isEmpty() ? QStringLiteral("0") : LaCodigos.join(QLatin1Char(','));
    }
    return QVariant();
}

// Embute receives two callbacks: one reads the master filter a module was built with, to be
// compared with psFiltro, and the other prepares a module for its order. In the second the order
// of the steps matters: the fields must be filled before PreparaFiltro, because reading the list
// calls AdicionaFiltro and QPesquisaBeforeOpen, which use FvIDOS.
TdmFIN_Titulo *TdmFIN_Titulo::CriaSPAs(T_dmGeral *poPrincipal, QWidget *poLocal, QPointer<T_dmGeral> &poOwner,
                                       const QVariant &pvIDOS, bool pbSomenteLeitura, const QString &psFiltro,
                                       TNovoRegistro peNewRecord)
{
    // The master filter decides a rebuild; the service order's number is what lists.
    auto *LpModulo = qobject_cast<TdmFIN_Titulo *>(TkvModuloEmbutido::Embute(
        QString::fromLatin1(staticMetaObject.className()), poPrincipal, poLocal, psFiltro, pbSomenteLeitura, poOwner,
        {[](const T_dmGeral &pModulo) { return QVariant(static_cast<const TdmFIN_Titulo &>(pModulo).FsFiltroMaster); },
         [pvIDOS, peNewRecord](T_dmGeral &pModulo, const QVariant &pvChave) {
             // The unchecked cast relies on the module having been made from the class name passed
             // above.
             auto &LTitulo = static_cast<TdmFIN_Titulo &>(pModulo);
             LTitulo.FsFiltroMaster = pvChave.toString();
             // Held as a 64-bit integer whatever type the host passes. Null is kept apart because
             // toLongLong would turn it into 0, and the list would then look for order 0.
             LTitulo.FvIDOS = pvIDOS.isNull() ? QVariant() : QVariant(pvIDOS.toLongLong());
             LTitulo.FeNewRecord = peNewRecord;
             LTitulo.SetFiltraEmpresa(false);
             // The filter panel stays hidden: the list opens on the order's titles at once.
             LTitulo.PreparaFiltro();
         }}));
    // Null when no module came back or when it is of another class.
    if (!LpModulo)
        return nullptr;
    if (auto *LpForm = qobject_cast<T_FormPesquisa *>(LpModulo->FormPesq())) {
        // Done at each call, so a reused module has its filter panel hidden again as well.
        LpForm->SetFiltroRecolhido(true);
        LpForm->SetFiltroVisivel(false);
        // The list was read without Filtrar: Incluir, Alterar and Excluir follow it and the
        // read-only flag now.
        LpForm->AtualizaAcoes(LpForm->Grade());
    }
    return LpModulo;
}
