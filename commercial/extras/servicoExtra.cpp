/*
 * Lists, edits and duplicates the extra services of a contract and opens their invoices. The
 * module is entered in two ways: ExecuteContrato opens it as a screen for one contract and
 * customer, and CriaExtras embeds it in another module with a filter, a service order and a
 * new-record event. Both leave their restriction in FsFiltroMaster, which AdicionaFiltro adds to
 * the list query. ExecuteContrato also sets FiContrato and FiCliente, which decide whether a
 * record may be included and where its address comes from.
 */
#include "servicoExtra.h"

#include "servicoExtra_Cadastro.h"
#include "servicoExtra_Pesquisa.h"

#include "kvServicoExtraRegras.h"

#include "GXRFichaLancamento.h"
#include "KOVADBGrid.h"
#include "KOVAMensagem.h"
#include "Pkgctcl.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoRegistro.h"
#include "kvModeloGrade.h"
#include "kvModuloEmbutido.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"

#include <QCheckBox>
#include <QDate>

// Registers the class during static initialisation, so that it can be created by name;
// ExecuteContrato and CriaExtras both ask for it through className().
static TkvRegistraClasse<TdmCTCL_ServicoExtra> GRegistro;

namespace {

// The address columns of the list, and the writer's field each goes to.
const std::pair<const char *, const char *> CaEndereco[] = {
    {"END_TIPO", "ENDTIPO"},       {"END_LOGRADOURO", "ENDLOGRADOURO"}, {"END_NUMERO", "NUMERO"},
    {"END_COMPLEMENTO", "COMPLEMENTO"}, {"END_BAIRRO", "ENDBAIRRO"}, {"END_ESTADO", "ENDESTADO"},
    {"END_CIDADE", "ENDCIDADE"},   {"END_CEP", "ENDCEP"}};

}  // namespace

TdmCTCL_ServicoExtra::TdmCTCL_ServicoExtra(QObject *AOwner) : T_dmGeral(AOwner)
{
    setObjectName(QStringLiteral("dmCTCL_ServicoExtra"));
    QPesquisa->SetSQL(QStringLiteral("SELECT * FROM vw_ctcl_contratofatextra c :FiltroBase ORDER BY FaturarEm"));
    // The filter replaces :FiltroBase as text and not as a bound value, so whatever is put there
    // must be valid SQL.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("CTCL_CONTRATOFATEXTRA"));
    // The total is the database's; the service order goes last.
    QPesquisa->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgctcl::Membros(), "EXTRACAD"), [this](TkvLinhaSubstituida &pLinha) {
        QVariant LvValor;
        // The list and the writer name the address fields differently, so each value is read under
        // one name and set under the other: END_NUMERO, for instance, goes to NUMERO.
        for (const auto &[LpCampo, LpArgumento] : CaEndereco) {
            pLinha.Valor(QLatin1String(LpCampo), LvValor);
            pLinha.Substitui(QLatin1String(LpArgumento), LvValor);
        }
        // Read through this at the moment of saving, so the value that CriaExtras stores after
        // construction is the one written.
        pLinha.Substitui(QStringLiteral("IDOS"), FvIDOS);
    }));
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *poDados) { NovoRegistro(poDados); });
}

// The base runs first, so that the settings below prevail over its own.
void TdmCTCL_ServicoExtra::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODCONTRATOFATEXTRA");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFCTCL_ServicoExtra_Pesquisa>());
    SetClasseFormCadastro(ClasseForm<TFCTCL_ServicoExtra_Cadastro>());
    SetNomeObjeto(QStringLiteral("serviço extra"));
    // The list query has no WHERE of its own, so the first condition has to bring it.
    FsInicioFiltroBase = QStringLiteral("WHERE");
    // A menu code already set by the caller is kept; 394 serves only when it is zero or negative.
    FiCodMenu = FiCodMenu > 0 ? FiCodMenu : 394;
    FbFiltraEmpresa = false;
}

// Adds the caller's restriction to the base filter, whichever way the module was opened. The check
// box belongs to the search form, so without that form only the restriction applies.
void TdmCTCL_ServicoExtra::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    MontaFiltroBase(FsFiltroMaster);
    auto *LpForm = qobject_cast<TFCTCL_ServicoExtra_Pesquisa *>(FoFormPesq.data());
    if (LpForm && LpForm->cbApenasNaoFaturados->isChecked())
        MontaFiltroBase(QStringLiteral("CODNOTA IS NULL"));
}

bool TdmCTCL_ServicoExtra::PermiteInclusao()
{
    // A new extra belongs to the contract the screen was opened for.
    return FiContrato > 0 && T_dmGeral::PermiteInclusao();
}

// Defines the columns and the row colour again on each refresh, after the base has done its part.
// Without the search form there is no grid to set up.
void TdmCTCL_ServicoExtra::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFCTCL_ServicoExtra_Pesquisa *>(FoFormPesq.data());
    if (!LpForm)
        return;
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"CODCONTRATOFATEXTRA", "ID", 60, true, {}},
                                                  {"CODITEM", "Item", 50, true, {}},
                                                  {"SITUACAOFAT", "Situação", 90, true, {}},
                                                  {"NOMESERVICO", "Serviço", 180, true, {}},
                                                  {"DESCRICAO", "Texto para Nota", 240, true, {}},
                                                  {"VALORTOTAL", "Valor Bruto", 100, true, QStringLiteral("#,##0.00")},
                                                  {"VALORDESCONTO", "Desconto", 80, true, QStringLiteral("#,##0.00")},
                                                  {"VALORACRESCIMO", "Acréscimo", 80, true, QStringLiteral("#,##0.00")},
                                                  {"CONSFORNECEMATERIAL", "Materiais", 70, true, {}},
                                                  {"VALORBENEFICIOS", "Benefícios", 80, true, QStringLiteral("#,##0.00")},
                                                  {"FATURAREM", "Faturar em", 90, true, {}},
                                                  {"REFERENCIA", "Referência", 80, true, {}},
                                                  {"FORMAPAGAMENTO", "Forma Pagamento", 130, true, {}},
                                                  {"DTVENCIMENTO", "Dt.Vencimento", 90, true, {}},
                                                  {"SOLICITACAO", "Solicitação", 90, true, {}},
                                                  {"DHSOLICITACAO", "Solicitado em", 110, true, {}},
                                                  {"SOLICITANTE", "Solicitante", 120, true, {}},
                                                  {"DHINICIO", "Início do Serviço", 110, true, {}},
                                                  {"DHFINAL", "Término do Serviço", 110, true, {}},
                                                  {"OBSERVACAO", "Observação", 200, true, {}},
                                                  {"DESCRCOMPL", "Descrição Complementar", 200, true, {}},
                                                  {"NOTAFISCAL", "Nota Fiscal", 80, true, {}},
                                                  {"DTEMISSAO", "Dt.Faturamento", 100, true, {}},
                                                  {"TEXTODESCONTO", "Texto Desconto", 150, true, {}},
                                                  {"TEXTOACRESCIMO", "Texto Acréscimo", 150, true, {}},
                                                  {"PERCISS", "%  ISS", 60, true, QStringLiteral("#,##0.00")}},
                                {"CONSFORNECEMATERIAL"});
    // Rows without an ISS rate in the city where they are taxed.
    TkvOracleDataSet *LpDados = QPesquisa;
    // Taken after the columns are defined, because the index depends on them; a negative value
    // means the column is missing, which the function below tests for.
    const int LiISS = LpForm->Grade()->Coluna(QStringLiteral("PERCISS"));
    LpForm->Grade()->Modelo()->SetCorFundo([LpDados, LiISS](int piLinha) {
        // An invalid QColor leaves the row with its normal background. A null rate converts to 0,
        // so rows without a rate are coloured just like those with a rate of zero.
        if (LiISS < 0 || !LpDados->Active() || LpDados->ValorCelula(piLinha, LiISS).toDouble() != 0)
            return QColor();
        return QColor(255, 215, 215);
    });
}

// Fills a new record in three steps: fixed defaults, the customer's standard address, and then the
// caller's event. The event runs last so that it can replace what was set before it.
void TdmCTCL_ServicoExtra::NovoRegistro(TkvOracleDataSet *poDados)
{
    auto LCampo = [poDados](const char *psNome) -> TkvCampo & { return poDados->FieldByName(QLatin1String(psNome)); };
    LCampo("CODCONTRATO").SetValue(FiContrato);
    LCampo("QUANTIDADE").SetValue(1);
    for (const char *LpZero : {"VALOR", "VALORBENEFICIOS", "CONSFORNECEMATERIAL", "CONSMOSTRAUNIT"})
        LCampo(LpZero).SetValue(0);
    // The current month in the form the reference checks expect, so a day in March 2031 gives
    // 03/2031.
    LCampo("REFERENCIA").SetValue(kvServicoExtraRegras::Referencia(QDate::currentDate()));
    // A missing address only warns. The record stays open, with the other defaults in place, for
    // the address to be typed.
    if (!CopiaEnderecoPadrao(poDados))
        TFkvMensagem::Aviso(TituloMensagem(), kvServicoExtraRegras::CsTituloSemEndereco, kvServicoExtraRegras::CsTextoSemEndereco);
    if (FeNewRecord)
        FeNewRecord(poDados);
}

// Returns false without a session, a customer or a standard address. Once an address is found it
// returns true, even if some of its parts are empty.
bool TdmCTCL_ServicoExtra::CopiaEnderecoPadrao(TkvOracleDataSet *poDados)
{
    TkvOracleSession *LpSessao = QPesquisa->Session();
    if (!LpSessao || FiCliente <= 0)
        return false;
    // The customer code is an int written out as digits, so joining it to the text cannot break
    // the statement.
    const auto LpEndereco = LpSessao->ExecuteQuery(
        QStringLiteral("SELECT END_TIPO, END_LOGRADOURO, END_NUMERO, END_COMPLEMENTO, END_BAIRRO, END_ESTADO, END_CIDADE, "
                       "END_CEP, V_ENDERECO1, V_ENDERECO2, V_ENDERECOCOMPLETO, CODLOGRADOUROTIPO, V_CODESTADO, "
                       "V_CODESTADOCIDADE FROM vw_glb_pessoaendereco "
                       "WHERE CodPessoa = ") + QString::number(FiCliente) + QStringLiteral(" AND v_consPadrao = 1"),
        true);
    if (LpEndereco->Eof())
        return false;
    // The values are read by position, so this list must keep the order of the SELECT above.
    const char *const LaCampos[] = {"END_TIPO", "END_LOGRADOURO", "END_NUMERO", "END_COMPLEMENTO", "END_BAIRRO", "END_ESTADO",
                                    "END_CIDADE", "END_CEP", "V_ENDERECO1", "V_ENDERECO2", "V_ENDERECOCOMPLETO",
                                    "CODLOGRADOUROTIPO", "V_CODESTADO", "V_CODESTADOCIDADE"};
    // Empty parts are skipped, which leaves those fields of the new record as they were.
    for (int i = 0; i < int(std::size(LaCampos)); ++i)
        if (const QString LsValor = LpEndereco->FieldAsString(i); !LsValor.isEmpty())
            poDados->FieldByName(QLatin1String(LaCampos[i])).SetValue(LsValor);
    return true;
}

// Tells whether the focused record is linked to an invoice through CODNOTA. A closed or empty list
// gives false before a field is read.
bool TdmCTCL_ServicoExtra::Faturado() const
{
    return QPesquisa->Active() && !QPesquisa->IsEmpty() && !QPesquisa->FieldByName(QStringLiteral("CODNOTA")).IsNull();
}

// Looks at NOTAFISCAL and not at CODNOTA, so a record can count as billed in Faturado and still
// have no document to show.
bool TdmCTCL_ServicoExtra::TemNotaFiscal() const
{
    return QPesquisa->Active() && !QPesquisa->IsEmpty() && !QPesquisa->FieldByName(QStringLiteral("NOTAFISCAL")).IsNull();
}

// Has the database package make the copy and commits it at once. The result is true only after the
// commit, so the caller can tell a finished copy from a refusal, a cancelled question or an error.
bool TdmCTCL_ServicoExtra::Duplicar()
{
    // These tests come before the question, so the user is not asked to confirm something that
    // cannot be done.
    if (FbOcupado || FbBloqueiaEdicao || !QPesquisa->Active() || QPesquisa->IsEmpty())
        return false;
    if (!TFkvMensagem::Confirmar(TituloMensagem(), QString(),
                                 kvServicoExtraRegras::PerguntaDuplicar(QPesquisa->FieldByName(QStringLiteral("DESCRICAO")).AsString())))
        return false;
    bool LbCopiou = false;
    ExecutaOcupado([&] {
        try {
            TPkgctcl(QPesquisa->Session()).Extraduplicar(QPesquisa->FieldByName(QStringLiteral("CODCONTRATOFATEXTRA")).AsVariant());
            QPesquisa->Commit();
            LbCopiou = true;
        } catch (const std::exception &E) {
            // Undone before the error is handled, so the failed transaction does not stay open
            // while a message waits for the user.
            QPesquisa->Rollback();
            TrataExcecao(E);
        }
    });
    // The copy was made in the database and not in the dataset, so the list must be read again to
    // show it. This also happens after a failure.
    Atualizar(false);
    return LbCopiou;
}

void TdmCTCL_ServicoExtra::VisualizarDocumento()
{
    // Leaves silently when there is no document; the notice below is only for an invoice whose
    // sheet could not be shown.
    if (!TemNotaFiscal())
        return;
    // The invoice sheet belongs to billing, which registers it for the invoice kind.
    if (!TGXRFichaLancamento::MostraFicha(TGXRFichaLancamento::CiNotaFiscal,
                                          QPesquisa->FieldByName(QStringLiteral("CODNOTA")).AsInteger())) {
        TFkvMensagem::Aviso(TituloMensagem(), QString(),
                            QStringLiteral("A ficha da nota fiscal não está disponível nesta instalação."));
    }
}

// Opens the extras of one contract as a screen and returns the module, or null when it could not
// be created as this class.
TdmCTCL_ServicoExtra *TdmCTCL_ServicoExtra::ExecuteContrato(int piContrato, int piCliente, int piIDEmpresa)
{
    auto *LpModulo = qobject_cast<TdmCTCL_ServicoExtra *>(
        T_DMBase::Executar(QString::fromLatin1(staticMetaObject.className()), true, QString(), QString()));
    if (!LpModulo)
        return nullptr;
    // The restriction and the codes are set before the form is presented, so they are in place for
    // the first list and for a record included right away.
    LpModulo->FsFiltroMaster = QStringLiteral("CODContrato = ") + QString::number(piContrato);
    LpModulo->FiContrato = piContrato;
    LpModulo->FiCliente = piCliente;
    LpModulo->FiIDEmpresa = piIDEmpresa;
    LpModulo->Apresenta();
    LpModulo->FinalizaApresentacao(false);
    // Triggers the filter action as the user would, so the list comes up without a further click.
    if (auto *LpForm = qobject_cast<T_FormSemPesquisa *>(LpModulo->FormPesq()))
        LpForm->ActionFiltrar->trigger();
    return LpModulo;
}

// Embeds the extras in another module's form. poOwner holds the embedded module between calls and
// may already carry one from an earlier call, whose filter is then compared with the one asked
// for.
TdmCTCL_ServicoExtra *TdmCTCL_ServicoExtra::CriaExtras(T_dmGeral *poPrincipal, TEventoNovoRegistro peNewRecord, QWidget *poLocal,
                                                       const QString &psFiltro, bool pbSomenteLeitura, const QVariant &pvIDOS,
                                                       QPointer<T_dmGeral> &poOwner)
{
    // The cast is unchecked, so poOwner must only ever hold a module of this class.
    const auto LFiltro = [](const T_dmGeral &pModulo) {
        return QVariant(static_cast<const TdmCTCL_ServicoExtra &>(pModulo).FsFiltroMaster);
    };
    // Has to be worked out before Embute, which receives poOwner and the function that stores the
    // new filter; afterwards the two filters could already be equal.
    const bool LbNovoFiltro = !poOwner || LFiltro(*poOwner) != QVariant(psFiltro);
    auto *LpModulo = qobject_cast<TdmCTCL_ServicoExtra *>(TkvModuloEmbutido::Embute(
        QString::fromLatin1(staticMetaObject.className()), poPrincipal, poLocal, psFiltro, pbSomenteLeitura, poOwner,
        {LFiltro, [&](T_dmGeral &pModulo, const QVariant &pvFiltro) {
             auto &LExtras = static_cast<TdmCTCL_ServicoExtra &>(pModulo);
             // The service order and the event are stored along with the filter: the order goes
             // out with each saved record, and the event runs at the end of NovoRegistro.
             LExtras.FvIDOS = pvIDOS;
             LExtras.FeNewRecord = peNewRecord;
             LExtras.FsFiltroMaster = pvFiltro.toString();
             // The list opens restricted to the new filter.
             LExtras.PreparaFiltro();
         }}));
    // Collapses the filter panel only for a first embedding or a changed filter. When the same
    // filter comes back, the panel stays as the user left it.
    if (LpModulo && LbNovoFiltro)
        if (auto *LpForm = qobject_cast<T_FormSemPesquisa *>(LpModulo->FormPesq()))
            LpForm->SetFiltroRecolhido(true);
    return LpModulo;
}
