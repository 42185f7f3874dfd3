/*
 * Lists a project's proposal sheets, follows the focused one with its versions and embedded
 * pricing, saves headers and runs the status actions. QPesquisa is the master: opening it or
 * moving in it reloads QVersoes, and a move in QVersoes refreshes the module held in
 * FoPrecificacao. FiProjeto must be set before the query opens, because the list, new sheets and
 * the save all take the project from it. Saving reads the attached workbook, writes the header,
 * then stores the bytes. The status actions check CONSSTATUS, ask the user and call the package
 * through ExecutaEstado.
 */
#include "PROP_Planilhas_Dados.h"

#include "PROP_Planilhas_Cadastro.h"
#include "PROP_Planilhas_Pesquisa.h"
#include "PROP_Planilha_RegistrarAceite.h"
#include "PROP_PastaAnexa.h"

#include "KOVACheckComboBox.h"
#include "KOVADBGrid.h"
#include "kvEmpresaControles.h"
#include "Pkgdvcl.h"
#include "kvAplicacao.h"
#include "kvModuloEmbutido.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvPgConexao.h"
#include "kvRegistroClasses.h"
#include "precificacao.h"
#include "KOVAMensagem.h"


static TkvRegistraClasse<TdmPROP_Planilhas> GRegistro;
// The current module: PreencheParametros sets it, and the destructor clears it only if it still
// points to the object being destroyed.
TdmPROP_Planilhas *dmPROP_Planilhas = nullptr;

using kvPastaAnexa::Valor;

TdmPROP_Planilhas::TdmPROP_Planilhas(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QVersoes(new TkvOracleDataSet(this))
    , QBuscaEndereco(new TkvOracleDataSet(this))
    , FsFiltro(QString::fromLatin1(CsFiltroPadrao))
{
    setObjectName(QStringLiteral("dmPROP_Planilhas"));
    // The subquery adds ModeloQuadro without a join, so a sheet whose model is not in the view
    // stays in the list with a null there.
    QPesquisa->SetSQL(QStringLiteral(
        "SELECT p.*, (SELECT w.ModeloQuadro FROM vw_prop_modelo w WHERE w.CodModelo = p.CodModelo) AS ModeloQuadro "
        "FROM vw_dvcl_proposta p WHERE p.CodProjeto = :CODPROJETO AND :FILTRO ORDER BY p.CodProposta"));
    QPesquisa->DeclareVariable(QStringLiteral("CODPROJETO"));
    // CODPROJETO is bound as a value, but this one is replaced by its text inside the SQL.
    // FsFiltro must therefore be a complete condition; a blank would leave AND directly before
    // ORDER BY.
    QPesquisa->DeclareVariable(QStringLiteral("FILTRO"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("DVCL_PROPOSTA"));
    QPesquisa->SetMostraLog(true);
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *poDados) { NovaPlanilha(poDados); });
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        Grava(Sender, Action, Applied, NewRowId);
    });
    // The versions follow the list through these three signals: they are loaded when it opens,
    // closed when it closes and loaded again when another sheet gets the focus.
    connect(QPesquisa, &TkvOracleDataSet::Aberto, this, [this] { AbreVersoes(); });
    connect(QPesquisa, &TkvOracleDataSet::Fechado, QVersoes, &TkvOracleDataSet::Close);
    connect(QPesquisa, &TkvOracleDataSet::RegistroAtualMudou, this, [this] { AbreVersoes(); });

    QVersoes->setObjectName(QStringLiteral("QVersoes"));
    QVersoes->SetSQL(QStringLiteral(
        "SELECT a.* FROM vw_dvcl_propostaversao a WHERE a.CodProposta = :CODPROPOSTA ORDER BY a.PosicaoVersao"));
    QVersoes->DeclareVariable(QStringLiteral("CODPROPOSTA"));
    connect(QVersoes, &TkvOracleDataSet::RegistroAtualMudou, this, [this] { AtualizaPrecificacao(); });

    QBuscaEndereco->setObjectName(QStringLiteral("QBuscaEndereco"));
    QBuscaEndereco->SetSQL(QStringLiteral(
        "SELECT de.* FROM vw_dvcl_projeto dp JOIN vw_dvcl_prospeccao de ON de.CodProspeccao = dp.CodProspeccao "
        "WHERE dp.CodProjeto = :PICODPROJETO"));
    QBuscaEndereco->DeclareVariable(QStringLiteral("PICODPROJETO"));
}

TdmPROP_Planilhas::~TdmPROP_Planilhas()
{
    TkvModuloEmbutido::Libera(FoPrecificacao);
    if (dmPROP_Planilhas == this)
        dmPROP_Planilhas = nullptr;
}

// Shows the sheets of one project, reusing the module if there is one, so a second call with
// another project moves the same instance to it. The new module is picked up through the global
// pointer and not from Criar; if that is still null, the result is nullptr.
TdmPROP_Planilhas *TdmPROP_Planilhas::ApresentaProjeto(int piProjeto)
{
    if (!dmPROP_Planilhas)
        T_DMBase::Criar<TdmPROP_Planilhas>();
    TdmPROP_Planilhas *LpModulo = dmPROP_Planilhas;
    if (!LpModulo)
        return nullptr;
    // Has to come before Apresenta, because QPesquisaBeforeOpen binds this value when the list
    // opens.
    LpModulo->FiProjeto = piProjeto;
    LpModulo->FbPodeIncluirSemEmpresa = true;
    LpModulo->Apresenta();
    LpModulo->FinalizaApresentacao(true);
    return LpModulo;
}

// The base runs first, so the values set here are the ones that remain. The filter also goes back
// to the default, dropping what an earlier presentation had chosen.
void TdmPROP_Planilhas::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODPROPOSTA");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFPROP_Planilhas_Pesquisa>());
    SetClasseFormCadastro(ClasseForm<TFPROP_Planilhas_Cadastro>());
    SetNomeObjeto(QStringLiteral("Planilha de Projeto"));
    FiCodMenu = CiCodMenu;
    SetMenuRelatorios(CiCodMenuRelatorios);
    FbMaximizado = true;
    FsFiltro = QString::fromLatin1(CsFiltroPadrao);
    dmPROP_Planilhas = this;
}

void TdmPROP_Planilhas::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    if (auto *LpForm = qobject_cast<TFPROP_Planilhas_Pesquisa *>(FoFormPesq.data())) {
        const QString LsFiltro = LpForm->cbSituacao->FiltroMontado();
        // With no condition from the status combo, 1 = 1 keeps the SQL valid and lets sheets of
        // every status through. Without a search form the previous filter stays in force.
        FsFiltro = LsFiltro.trimmed().isEmpty() ? QStringLiteral(" 1 = 1") : LsFiltro;
    }
}

// Both variables are set at each opening, so a project or filter changed in the meantime takes
// effect when the list is reopened.
void TdmPROP_Planilhas::QPesquisaBeforeOpen()
{
    T_dmGeral::QPesquisaBeforeOpen();
    QPesquisa->SetVariable(QStringLiteral("CODPROJETO"), FiProjeto);
    QPesquisa->SetVariable(QStringLiteral("FILTRO"), FsFiltro);
}

void TdmPROP_Planilhas::AbreConsulta()
{
    T_dmGeral::AbreConsulta();
    AtualizaPrecificacao();
}

void TdmPROP_Planilhas::AoFecharPesquisa()
{
    T_dmGeral::AoFecharPesquisa();
    // The pricing module lives in the search form's pnPrecificacao, so it is released when that
    // form closes.
    TkvModuloEmbutido::Libera(FoPrecificacao);
}

// Only a sheet with status below 1 can be edited, which includes the 0 that NovaPlanilha assigns;
// one awaiting the customer's answer has 1 and is locked. The tests for an open, non-empty list
// come first, so the field is read only when there is a row.
bool TdmPROP_Planilhas::PermiteEdicao()
{
    return T_dmGeral::PermiteEdicao() && QPesquisa->Active() && !QPesquisa->IsEmpty()
           && QPesquisa->FieldByName(QStringLiteral("CONSSTATUS")).AsInteger() < 1;
}

void TdmPROP_Planilhas::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFPROP_Planilhas_Pesquisa *>(FoFormPesq.data());
    // The rest sets up the grid, so there is nothing to do while the search form does not exist.
    if (!LpForm)
        return;
    const QString LsValor = QStringLiteral("#,##0.00");
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"V_CODPROPOSTA", "Número da planilha", 80, true, {}},
                                                  {"STATUSATUAL", "Situação atual", 140, true, {}},
                                                  {"NOMEPLANILHA", "Nome da planilha", 190, true, {}},
                                                  {"V_TOTALPLANILHA", "Total da Planilha", 110, true, LsValor},
                                                  {"V_VALORCONSENSO", "Valor de consenso", 110, true, LsValor},
                                                  {"NOMESERVICO", "Serviço", 160, false, {}},
                                                  {"V_MODELO", "Modelo", 140, false, {}},
                                                  {"NOMEEMPRESA", "Empresa", 140, false, {}},
                                                  {"CIDADESERVICO", "Cidade do serviço", 120, false, {}},
                                                  {"VERSAOATUAL", "Versão atual", 70, false, {}},
                                                  {"DTINICIO", "Início previsto", 90, false, {}}});
    if (TkvRodapeGrade *LpRodape = LpForm->Grade()->Rodape())
        LpRodape->DefineResumos({{QStringLiteral("V_TOTALPLANILHA"), TkvTipoResumo::Soma, QString(), LsValor},
                                 {QStringLiteral("V_VALORCONSENSO"), TkvTipoResumo::Soma, QString(), LsValor}});
    // Typing in the list finds a sheet by its name.
    LpForm->Grade()->SetColunaProcura(LpForm->Grade()->Coluna(QStringLiteral("NOMEPLANILHA")));
}

// Loads the versions of the focused sheet, then brings the form and the pricing up to date. It
// runs on opening and on each change of the current sheet.
void TdmPROP_Planilhas::AbreVersoes()
{
    if (!QPesquisa->Active())
        return;
    QVersoes->SetSession(QPesquisa->Session());
    // With an empty list the code is null and matches no version, so those of a sheet shown
    // earlier do not linger.
    QVersoes->SetVariable(QStringLiteral("CODPROPOSTA"),
                          QPesquisa->IsEmpty() ? QVariant() : QPesquisa->FieldByName(QStringLiteral("CODPROPOSTA")).AsVariant());
    if (QVersoes->Active())
        QVersoes->Refresh();
    else
        QVersoes->Open();
    if (auto *LpForm = qobject_cast<TFPROP_Planilhas_Pesquisa *>(FoFormPesq.data())) {
        LpForm->ColunasVersoes();
        LpForm->MostraDetalhes(*QPesquisa);
        LpForm->AtualizaEstados();
    }
    AtualizaPrecificacao();
}

// Puts the pricing of the focused version into the search form. Several signals and AbreConsulta
// lead here, so it must cope with queries that are closed or empty.
void TdmPROP_Planilhas::AtualizaPrecificacao()
{
    if (Ocupado())
        return;
    auto *LpForm = qobject_cast<TFPROP_Planilhas_Pesquisa *>(FoFormPesq.data());
    // Without the form there is no panel to hold the pricing, so a module still held is released.
    if (!LpForm) {
        TkvModuloEmbutido::Libera(FoPrecificacao);
        return;
    }
    if (!QPesquisa->Active() || !QVersoes->Active() || QVersoes->IsEmpty()
        || QVersoes->FieldByName(QStringLiteral("CODPLANILHA")).IsNull())
        return;
    // Pricing is editable only with status 0 and a version position of at most 1. Status 0 at
    // position 2 is read-only, and so is status 1 at position 1.
    const bool LbSomenteLeitura = QPesquisa->FieldByName(QStringLiteral("CONSSTATUS")).AsInteger() != 0
                                  || QVersoes->FieldByName(QStringLiteral("POSICAOVERSAO")).AsInteger() > 1;
    TdmGXR_Precificacao::CriaProposta(this, LpForm->pnPrecificacao,
                                      int(QVersoes->FieldByName(QStringLiteral("CODPLANILHA")).AsInteger()),
                                      LbSomenteLeitura, FoPrecificacao);
}

// Fills the defaults of a new sheet. Status 0 is what makes it editable under PermiteEdicao and
// allows AguardarAceite later.
void TdmPROP_Planilhas::NovaPlanilha(TkvOracleDataSet *poDados)
{
    auto LCampo = [poDados](const char *psNome) -> TkvCampo & { return poDados->FieldByName(QLatin1String(psNome)); };
    LCampo("CODPROJETO").SetValue(FiProjeto);
    LCampo("CODEMPRESA").SetValue(0);
    LCampo("MESESDURACAO").SetValue(12);
    LCampo("CONSSTATUS").SetValue(0);
    LCampo("IDUSUARIORESP").SetValue(IkvAplicacao::DadosLogonAtuais().CodUsuario);
    // The prospect's address, when the project has one.
    QBuscaEndereco->SetSession(QPesquisa->Session());
    QBuscaEndereco->SetVariable(QStringLiteral("PICODPROJETO"), FiProjeto);
    // Closing first makes Open run the query for the project just bound, even if an earlier result
    // were still open.
    QBuscaEndereco->Close();
    QBuscaEndereco->Open();
    if (!QBuscaEndereco->IsEmpty()) {
        // Source and target use the same field names, so one list serves both. A column the
        // prospect query does not return is skipped, and the new sheet's field is then left as it
        // was.
        for (const char *LsCampo : {"END_LOGRADOURO", "END_NUMERO", "END_COMPLEMENTO", "V_CODESTADO", "END_CEP", "END_TIPO",
                                     "END_BAIRRO", "END_CIDADE", "END_ESTADO", "V_CODESTADOCIDADE", "V_ENDERECO1",
                                     "V_ENDERECO2", "V_ENDERECOCOMPLETO"})
            if (QBuscaEndereco->FindField(QLatin1String(LsCampo)))
                LCampo(LsCampo).SetValue(QBuscaEndereco->FieldByName(QLatin1String(LsCampo)).AsVariant());
    }
    QBuscaEndereco->Close();
}

void TdmPROP_Planilhas::Grava(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId)
{
    // Set before the action is tested, so other actions are also reported as handled, although
    // nothing is written for them.
    Applied = true;
    if (Action != QLatin1Char('I') && Action != QLatin1Char('U') && Action != QLatin1Char('D'))
        return;
    // Created on first use and shared with ExecutaEstado; whichever runs first builds it.
    if (!FoPKGDVCL)
        FoPKGDVCL = std::make_unique<TPkgdvcl>(Sender->Session());
    TkvOracleDataSet &R = *Sender;
    // The attached workbook of a sheet of kind 47, read and checked before anything is written;
    // a file that is gone keeps the stored one.
    bool LbPastaAusente = false;
    const QByteArray LaPasta = kvPastaAnexa::Le(R, Action, LbPastaAusente);
    // A sheet with no code yet is passed as 0. The variable is not const because its value after
    // the call goes back into the row, which is how an insert gets its code.
    QVariant LvCodigo = R.FieldByName(QStringLiteral("CODPROPOSTA")).IsNull()
                            ? QVariant(0)
                            : QVariant(R.FieldByName(QStringLiteral("CODPROPOSTA")).AsInteger());
    // The arguments go by position, so their order must match Cadproposta, including the fixed
    // null between OBSERVACOES and MESESDURACAO. The project comes from FiProjeto and not from the
    // row.
    FoPKGDVCL->Cadproposta(QString(Action), LvCodigo, FiProjeto, Valor(R, "NOMEPLANILHA"), Valor(R, "CODSERVICO"),
                           Valor(R, "CODMODELO"), Valor(R, "CODEMPRESA"), Valor(R, "CODSINDICATO"), Valor(R, "DTINICIO"),
                           Valor(R, "DIAMEDICAO"), Valor(R, "DIASATEVENCIMENTO"), Valor(R, "END_TIPO"),
                           Valor(R, "END_LOGRADOURO"), Valor(R, "END_NUMERO"), Valor(R, "END_COMPLEMENTO"),
                           Valor(R, "END_BAIRRO"), Valor(R, "END_ESTADO"), Valor(R, "END_CIDADE"), Valor(R, "END_CEP"),
                           Valor(R, "LATITUDE"), Valor(R, "LONGITUDE"), Valor(R, "OBSERVACOES"), QVariant(),
                           Valor(R, "MESESDURACAO"), Valor(R, "IDUSUARIORESP"), Valor(R, "CONTATOPROPOSTA"),
                           Valor(R, "OBJETIVOSERVICO"), Valor(R, "ESCOPOSERVICO"), Valor(R, "CONDICAOPAGAMENTO"),
                           Valor(R, "CONSTPFORMULA"), Valor(R, "ARQUIVOPLANILHAANEXA"));
    // After a delete there is no row to read back and no workbook to store.
    if (Action == QLatin1Char('D'))
        return;
    R.FieldByName(QStringLiteral("CODPROPOSTA")).SetValue(LvCodigo);
    TkvVariaveis LVariaveis;
    LVariaveis.Define(QStringLiteral("CODPROPOSTA"), LvCodigo);
    // The saved row is read back by its code to hand the dataset its row id. If the view does not
    // return it, NewRowId stays as received.
    const TkvPgResultado LLinha = Sender->Session()->Executa(
        QStringLiteral("SELECT p.rowid FROM vw_dvcl_proposta p WHERE p.codproposta = CAST(:CODPROPOSTA AS numeric)"), LVariaveis);
    if (LLinha.Linhas() > 0)
        NewRowId = QString::fromUtf8(LLinha.Valor(0, 0));
    // LaPasta is empty for other formula kinds, for no file named and for a file not found, so in
    // those cases the stored workbook is left alone.
    if (!LaPasta.isEmpty()) {
        // The current pricing sheet of the proposal takes the bytes (its writer checks the rights).
        LVariaveis.Define(QStringLiteral("PASTA"), LaPasta);
        Sender->Session()->Executa(
            QStringLiteral("SELECT gxr.prop_planilhaanexagrava(p.codplanilha, CAST(:PASTA AS bytea)) FROM vw_dvcl_proposta p "
                           "WHERE p.codproposta = CAST(:CODPROPOSTA AS numeric)"),
            LVariaveis);
    } else if (LbPastaAusente) {
        // Shown only now because the text says the sheet was saved.
        kvPastaAnexa::AvisaAusente(QStringLiteral("Planilha de Projeto"),
                                   R.FieldByName(QStringLiteral("ARQUIVOPLANILHAANEXA")).AsString().trimmed());
    }
}

// ---- State actions ---------------------------------------------------------------------------

namespace {
const char *const CsSemVolta = "<b>Observação:</b><br>Essa operação não poderá ser desfeita.";
}

// Returns -1 when no sheet is focused. The actions compare with 0, 1, 3 or 5, so without a sheet
// none of them matches.
int TdmPROP_Planilhas::EstadoFocado() const
{
    if (!QVersoes->Active() || !QPesquisa->Active() || QPesquisa->IsEmpty())
        return -1;
    return int(QPesquisa->FieldByName(QStringLiteral("CONSSTATUS")).AsInteger());
}

// The name is placed inside HTML messages, so characters such as < and & are escaped to appear as
// typed.
QString TdmPROP_Planilhas::NomeFocado() const
{
    return QPesquisa->FieldByName(QStringLiteral("NOMEPLANILHA")).AsString().toHtmlEscaped();
}

QVariant TdmPROP_Planilhas::CodigoFocado() const
{
    return QPesquisa->FieldByName(QStringLiteral("CODPROPOSTA")).AsVariant();
}

// The callers' lambdas capture local variables by reference, so the call has to finish before this
// returns.
void TdmPROP_Planilhas::ExecutaEstado(const std::function<void(TPkgdvcl &)> &pChamada)
{
    if (!FoPKGDVCL)
        FoPKGDVCL = std::make_unique<TPkgdvcl>(QPesquisa->Session());
    ExecutaNoServidor([&] { pChamada(*FoPKGDVCL); });
}

// Common path of the status actions. piEstado is the status the sheet must have, and a negative
// value accepts any focused sheet. pbDefinitivo selects the Excluir question instead of Confirmar,
// and pChamada is a package method that takes just the sheet's code.
void TdmPROP_Planilhas::ConfirmaEstado(int piEstado, bool pbDefinitivo, const QString &psPergunta, const QString &psDetalhe,
                                       void (TPkgdvcl::*pChamada)(const QVariant &))
{
    const bool LbFocada = piEstado < 0 ? QPesquisa->Active() && !QPesquisa->IsEmpty() : EstadoFocado() == piEstado;
    const QString LsPergunta = psPergunta.arg(NomeFocado());
    // The status is tested before the question, so the user is not asked about an action that does
    // not apply.
    if (!LbFocada
        || !(pbDefinitivo ? TFkvMensagem::Excluir(TituloMensagem(), LsPergunta, psDetalhe)
                          : TFkvMensagem::Confirmar(TituloMensagem(), LsPergunta, psDetalhe)))
        return;
    // Taken before the call, so the package works on this code even if the focus moves while it
    // runs.
    const QVariant LvCodigo = CodigoFocado();
    ExecutaEstado([&](TPkgdvcl &P) { (P.*pChamada)(LvCodigo); });
}

// Applies to status 0 only, the state in which the sheet is still editable.
void TdmPROP_Planilhas::AguardarAceite()
{
    ConfirmaEstado(0, false, QStringLiteral("A proposta da planilha <b>%1</b> foi enviada ao cliente?"),
                   QStringLiteral("Ao indicar que a proposta está aguardando aceite, ela ficará bloqueada para alteração.<br>"
                                  "Caso precise modificar a proposta, use a ação <i>Registrar Aceite</i> e indique o motivo da "
                                  "correção, gerando uma nova versão."),
                   &TPkgdvcl::Cadaceite);
}

// Only a sheet awaiting the answer, status 1, can be cancelled here, the same status from which
// RegistrarAceite starts.
void TdmPROP_Planilhas::CancelarPlanilha()
{
    ConfirmaEstado(1, true, QStringLiteral("Confirma cancelamento da planilha <b>%1</b>?"), QString::fromLatin1(CsSemVolta),
                   &TPkgdvcl::Cadcancela);
}

// Status 5 marks a sheet held back for prices under the intermediate markup, as the question says;
// in any other status nothing happens.
void TdmPROP_Planilhas::Desbloquear()
{
    ConfirmaEstado(5, false, QStringLiteral("Confirma liberação da proposta com valores abaixo do markup intermediário?"),
                   QString(), &TPkgdvcl::Caddesbloqueia);
}

// Status 3 is the approved sheet, so only an approval already registered can be reversed.
void TdmPROP_Planilhas::EstornarAprovacao()
{
    ConfirmaEstado(3, true, QStringLiteral("Confirma estorno de aprovação da planilha <b>%1</b>?"), QString::fromLatin1(CsSemVolta),
                   &TPkgdvcl::Propostaestornaaprovacao);
}

// The -1 lifts the status condition: any focused sheet can be duplicated, including an approved
// one.
void TdmPROP_Planilhas::DuplicarPlanilha()
{
    ConfirmaEstado(-1, false, QStringLiteral("Confirma duplicação da planilha <b>%1</b>?"), QString(),
                   &TPkgdvcl::Propostaduplicar);
}

// Asks for the customer's answer and sends it to the package as an approval or a rejection. The
// dialog lives until the end of the method, which the lambdas need because they read its accessors
// during the call.
void TdmPROP_Planilhas::RegistrarAceite()
{
    // This also covers the case of no focused sheet, which gives -1, so the fields below are read
    // from an existing row.
    if (EstadoFocado() != 1)
        return;
    TFPROP_Planilha_Aceite LDialogo(QPesquisa->Session(), qobject_cast<QWidget *>(FoFormPesq.data()));
    LDialogo.setAccessibleName(QStringLiteral("Registro de aceite de proposta"));
    // The company goes in before the document, because setting the document reloads the cost
    // centre lookup, which should already know the company.
    LDialogo.SetEmpresa(int(QPesquisa->FieldByName(QStringLiteral("CODEMPRESA")).AsInteger()));
    LDialogo.SetDocumento(QPesquisa->FieldByName(QStringLiteral("V_CNPJCOMPLETO")).AsString());
    if (LDialogo.exec() != QDialog::Accepted)
        return;
    const QVariant LvCodigo = CodigoFocado();
    // Gravar is enabled only for a complete answer, so "not approved" means rejected here, with a
    // reason and a next step chosen.
    if (LDialogo.Aprovada()) {
        ExecutaEstado([&](TPkgdvcl &P) {
            P.Planilhaaprovada(LvCodigo, LDialogo.DataImplantacao(), LDialogo.Documento(), LDialogo.OpcaoCentroCusto(),
                               LDialogo.CodCentroCusto(), LDialogo.OpcaoContrato());
        });
    } else {
        ExecutaEstado([&](TPkgdvcl &P) { P.Cadreprovada(LvCodigo, LDialogo.CodMotivo(), LDialogo.NovaAcao()); });
    }
}

