#include "gxrcliente.h"

#include "gxrcliente_Cadastro.h"
#include "gxrcliente_Pesquisa.h"
#include "gxrcliente_lote.h"
#include "kvClienteTextos.h"

#include "FORMBaseImporta.h"
#include "KOVAFiltros.h"
#include "KOVACheckComboBox.h"
#include "KOVAMensagem.h"
#include "gxr_SubEditorPessoa.h"
#include "gxr_documentos.h"
#include "gxr_endereco.h"
#include "gxr_internet.h"
#include "gxr_observacao.h"
#include "gxr_telefone.h"
#include "kvContato.h"
#include "kvEmpresaControles.h"
#include "kvFiltroSQL.h"
#include "kvGravacaoPacote.h"
#include "kvOracleDataSet.h"
#include "kvOracleQuery.h"
#include "kvOracleSession.h"
#include "kvPacote.h"
#include "kvPessoaTextos.h"
#include "gxr_BuscaCNPJ.h"
#include "kvRegistroClasses.h"

#include <QApplication>
#include <QScopeGuard>

#include <memory>

static TkvRegistraClasse<TdmCTCL_Cliente> GRegistro;
TdmCTCL_Cliente *dmCTCL_Cliente = nullptr;

namespace {

TkvOracleDataSet *NovoDetalhe(QObject *poDono, const char *psNome, const QString &psSQL)
{
    auto *LpDados = new TkvOracleDataSet(poDono);
    LpDados->setObjectName(QLatin1String(psNome));
    LpDados->SetSQL(psSQL);
    LpDados->DeclareVariable(QStringLiteral("CODCLIENTE"));
    return LpDados;
}

bool AcaoDeEscrita(QChar pcAcao)
{
    return pcAcao == QLatin1Char('I') || pcAcao == QLatin1Char('U') || pcAcao == QLatin1Char('D');
}

}  // namespace

TdmCTCL_Cliente::TdmCTCL_Cliente(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QContato(NovoDetalhe(this, "QContato",
                           QStringLiteral("SELECT c.* FROM vw_glb_contato c WHERE c.codpessoa = :CODCLIENTE ORDER BY c.nome")))
    , QFollowUp(NovoDetalhe(this, "QFollowUp",
                            QStringLiteral("SELECT f.dhcadastro, f.meio, f.assunto, f.contato, f.texto, f.usuario, f.rowid "
                                           "FROM vw_glb_followup f WHERE f.codtabelasistema = 1 AND f.codpk = :CODCLIENTE "
                                           "ORDER BY f.dhcadastro DESC")))
    , QHistFiscal(NovoDetalhe(this, "QHistFiscal",
                              QStringLiteral("SELECT h.* FROM vw_glb_pessoahistfiscal h WHERE h.codpessoa = :CODCLIENTE "
                                             "ORDER BY h.dhalteracao DESC")))
{
    setObjectName(QStringLiteral("dmCTCL_Cliente"));
    QPesquisa->SetSQL(QStringLiteral("SELECT c.*, 1 AS v_consCorrecao, 0 AS Editando FROM vw_glb_cliente c :FiltroBase "
                                     "ORDER BY c.v_nome"));
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("GLB_CLIENTE"));
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        GravaCliente(Sender, Action, Applied, NewRowId);
    });
    QPesquisa->SetOnNewRecord([](TkvOracleDataSet *poDados) {
        auto LCampo = [poDados](const char *psNome) -> TkvCampo & { return poDados->FieldByName(QLatin1String(psNome)); };
        LCampo("CODCLIENTE").SetValue(-1);
        LCampo("CONSMARKETING").SetValue(0);
        LCampo("CONSSITUACAO").SetValue(kvClienteTextos::CiAtivo);
        LCampo("V_SITUACAO").SetValue(QStringLiteral("Ativo"));
        LCampo("V_CONSOPTANTESIMPLES").SetValue(190);
        LCampo("DTREVISAO").SetValue(QDateTime(QDate::currentDate(), QTime()));
        LCampo("V_CONSCORRECAO").SetValue(0);
    });
    // A contact of a stored customer, written by the contact dialog (its own unit of work).
    const TkvMembroPacote *LpContato = &MembroPkgpessoa("CADCONTATO");
    QContato->SetOnApplyRecord([LpContato](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        TkvLinhaComOrigens LLinha(*Sender, {{"EMAIL", "V_EMAIL", {}}, {"CONSTPTEL", "V_CONSTPTEL", {}},
                                            {"DDD", "V_DDD", {}}, {"TELEFONE", "V_TEL", {}}, {"RAMAL", "V_RAMAL", {}}});
        Applied = TkvGravacaoPacote(*LpContato).Aplica(*Sender->Session(), Action, LLinha, NewRowId);
    });
    QContato->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("CODCONTATO")).SetValue(-1);
        poDados->FieldByName(QStringLiteral("CODPESSOA")).SetValue(CodClienteAtual());
        poDados->FieldByName(QStringLiteral("CONSCOMERCIAL")).SetValue(0);
    });
}

TdmCTCL_Cliente::~TdmCTCL_Cliente()
{
    if (dmCTCL_Cliente == this)
        dmCTCL_Cliente = nullptr;
}

void TdmCTCL_Cliente::PreencheParametros()
{
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODCLIENTE");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFCTCL_cliente>());
    SetClasseFormCadastro(ClasseForm<TFCTCL_cliente_Cadastro>());
    SetNomeObjeto(QStringLiteral("Clientes"));
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbMaximizado = true;
    FbPodeIncluirSemEmpresa = true;
    dmCTCL_Cliente = this;
}

void TdmCTCL_Cliente::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    auto *LpForm = qobject_cast<TFCTCL_cliente *>(FoFormPesq.data());
    if (!LpForm)
        return;
    MontaFiltroBase(LpForm->cbSituacao->FiltroMontado());
    MontaFiltroBase(LpForm->edFiltroNome->FiltroMontado());
    MontaFiltroBase(LpForm->edFiltroApelido->FiltroMontado());
    MontaFiltroBase(LpForm->edFiltroDocumento->FiltroMontado());
}

void TdmCTCL_Cliente::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFCTCL_cliente *>(FoFormPesq.data());
    if (!LpForm)
        return;
    kvEmpresaControles::Colunas(LpForm->Grade(), {{"CODCLIENTE", "ID cliente", 70, true, {}},
                                                  {"V_SITUACAO", "Situação", 65, true, {}},
                                                  {"V_NOME", "Razão social", 250, true, {}},
                                                  {"V_APELIDO", "Apelido", 130, true, {}},
                                                  {"V_DHCADASTRO", "Cadastrado em", 120, true, {}},
                                                  {"V_DOCUMENTO", "CNPJ/CPF", 125, true, {}},
                                                  {"V_ENDERECO", "Endereço", 200, true, {}},
                                                  {"V_CEP", "CEP", 75, true, {}},
                                                  {"V_CIDADE", "Cidade", 110, true, {}},
                                                  {"V_ESTADO", "Estado", 50, true, {}},
                                                  {"V_CNAE", "CNAE", 85, true, {}},
                                                  {"DTREVISAO", "Revisado em", 85, true, {}},
                                                  {"V_GRUPOECONOMICO", "Grupo econômico", 120, true, {}},
                                                  {"CONSMARKETING", "Principais Clientes", 75, true, {}},
                                                  {"V_TIPOORIGEM", "Tipo da origem", 100, true, {}},
                                                  {"V_BAIRRO", "Bairro", 120, false, {}},
                                                  {"V_INCESTADUAL", "Inscr. estadual", 110, false, {}},
                                                  {"V_INCMUNICIPAL", "Inscr. municipal", 110, false, {}},
                                                  {"CLASSIFICACAO", "Classificação", 80, false, {}},
                                                  {"LOGOTIPO", "Logo", 80, false, {}},
                                                  {"CODEXTERNO", "Código externo", 100, false, {}},
                                                  {"V_OPTANTESIMPLES", "Optante simples", 100, false, {}}},
                                {"CONSMARKETING"});
}

QVariant TdmCTCL_Cliente::CodClienteAtual() const
{
    return QPesquisa->Active() && !QPesquisa->IsEmpty() ? QPesquisa->FieldByName(QStringLiteral("CODCLIENTE")).AsVariant()
                                                         : QVariant(-1);
}

QList<TdmGXR_SubEditorPessoa *> TdmCTCL_Cliente::SubEditores() const
{
    QList<TdmGXR_SubEditorPessoa *> LaSubs;
    for (TdmGXR_SubEditorPessoa *LpSub : {static_cast<TdmGXR_SubEditorPessoa *>(FoEndereco.data()),
                                          static_cast<TdmGXR_SubEditorPessoa *>(FoTelefone.data()),
                                          static_cast<TdmGXR_SubEditorPessoa *>(FoInternet.data()),
                                          static_cast<TdmGXR_SubEditorPessoa *>(FoObservacao.data()),
                                          static_cast<TdmGXR_SubEditorPessoa *>(FoDocumentos.data())})
        if (LpSub)
            LaSubs.append(LpSub);
    return LaSubs;
}

void TdmCTCL_Cliente::GravaCliente(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId)
{
    Applied = true;
    if (!AcaoDeEscrita(Action))
        return;
    TkvLinhaComOrigens LLinha(*Sender, {{"NOME", "V_NOME", {}},
                                        {"APELIDO", "V_APELIDO", {}},
                                        {"DOCUMENTO", "V_DOCUMENTO", {}},
                                        {"DTNASCIMENTO", "V_DTNASCIMENTO", {}},
                                        {"CONSOPTANTESIMPLES", "V_CONSOPTANTESIMPLES", {}},
                                        {"CONSCORRECAO", "V_CONSCORRECAO", {}}});
    QString LsRowId;
    Applied = TkvGravacaoPacote(MembroPkgpessoa("CADCLIENTE")).Aplica(*Sender->Session(), Action, LLinha, LsRowId);
    // The dataset keeps its own row id.
    NewRowId = Sender->FieldByName(QStringLiteral("ROWID")).AsString();
    if (!Applied || Action == QLatin1Char('D'))
        return;
    const int LiCodigo = int(Sender->FieldByName(QStringLiteral("CODCLIENTE")).AsInteger());
    // A new person gets its lists only after its own insert; then the typed contact and the logo.
    for (TdmGXR_SubEditorPessoa *LpSub : SubEditores())
        LpSub->AplicarMudancas(LiCodigo);
    if (FContatoNovo.Preenchido()) {
        const TkvContatoNovo &C = FContatoNovo;
        TkvFormContato::Execute(QString::number(LiCodigo), QStringLiteral("1"), C.sNome, C.sDepto, C.sFuncao,
                                C.sTpTelefone, C.sDDD, C.sTelefone, C.sRamal, C.sEmail, Sender->Session());
    }
    TkvVariaveis LVariaveis;
    LVariaveis.Define(QStringLiteral("CODCLIENTE"), LiCodigo);
    const QByteArray LLogo = Sender->FieldByName(QStringLiteral("LOGOTIPO")).AsBytes();
    LVariaveis.Define(QStringLiteral("LOGO"), LLogo.isEmpty() ? QVariant() : QVariant(LLogo));
    Sender->Session()->Executa(
        QStringLiteral("SELECT gxr.glb_clientelogograva(CAST(:CODCLIENTE AS numeric), CAST(:LOGO AS bytea))"), LVariaveis);
    FiUltimoGravado = LiCodigo;
}

void TdmCTCL_Cliente::ConfirmaDetalhes()
{
    for (TdmGXR_SubEditorPessoa *LpSub : SubEditores())
        LpSub->ConfirmaMudancas();
    FContatoNovo = {};
}

void TdmCTCL_Cliente::AbreDetalhes(const QVariant &pvCodigo)
{
    FechaDetalhes();
    QContato->SetSession(QPesquisa->Session());
    QContato->SetVariable(QStringLiteral("CODCLIENTE"), pvCodigo);
    QContato->Open();
    // The notes and the history are shown when they can be read.
    for (TkvOracleDataSet *LpDados : {QHistFiscal, QFollowUp}) {
        LpDados->SetSession(QPesquisa->Session());
        LpDados->SetVariable(QStringLiteral("CODCLIENTE"), pvCodigo);
        AbreSemErro(LpDados);
    }
}

void TdmCTCL_Cliente::FechaDetalhes()
{
    for (TkvOracleDataSet *LpDados : {QContato, QHistFiscal, QFollowUp})
        LpDados->Close();
}

TkvOutraPessoa TdmCTCL_Cliente::LerDadosOutraPessoa(const QString &psDocumento)
{
    return TkvOutraPessoa::Le(*QPesquisa->Session(), psDocumento);
}

bool TdmCTCL_Cliente::Ativar()
{
    return MudaSituacao(true);
}

bool TdmCTCL_Cliente::Desativar()
{
    return MudaSituacao(false);
}

bool TdmCTCL_Cliente::MudaSituacao(bool pbAtivar)
{
    if (FbOcupado || !QPesquisa->Active() || QPesquisa->IsEmpty())
        return false;
    const QString LsNome = QPesquisa->FieldByName(QStringLiteral("V_NOME")).AsString();
    if (!TFkvMensagem::Confirmar(TituloMensagem(), QString(), kvClienteTextos::TextoConfirmaSituacao(pbAtivar, LsNome)))
        return false;
    return GravaLinhaAtual([pbAtivar](TkvOracleDataSet &pDados) {
        pDados.FieldByName(QStringLiteral("CONSSITUACAO")).SetValue(pbAtivar ? kvClienteTextos::CiAtivo : kvClienteTextos::CiInativo);
        pDados.FieldByName(QStringLiteral("V_SITUACAO")).SetValue(pbAtivar ? QStringLiteral("Ativo") : QStringLiteral("Inativo"));
    });
}

void TdmCTCL_Cliente::Importar()
{
    try {
        T_FormImporta *LpImporta =
            T_FormImporta::Executar(QStringLiteral("pkgpessoa"), QStringLiteral("clienteImporta"), QPesquisa->Session());
        connect(LpImporta, &QObject::destroyed, this, [this] { Atualizar(true); });
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

void TdmCTCL_Cliente::Lote()
{
    std::unique_ptr<TFCTCL_cliente_lote> LpLote(new TFCTCL_cliente_lote(this, qApp->activeWindow()));
    LpLote->Execute();
    LpLote.reset();
    Atualizar(true);
}

QString TdmCTCL_Cliente::IncluiDoLote(const QString &psDocumento, bool pbCompletar)
{
    if (!kvClienteTextos::DocumentoValido(psDocumento))
        throw std::runtime_error("Documento inválido");
    const TkvOutraPessoa LPessoa = LerDadosOutraPessoa(psDocumento);
    if (LPessoa.bCliente)
        return QStringLiteral("Já é cliente: código %1").arg(LPessoa.iCodigo);
    if (pbCompletar) {
        const int LiCodigo = BuscaOuInclui(psDocumento);
        if (LiCodigo < 0)
            throw std::runtime_error("Cancelado");
        return QStringLiteral("Incluído: código %1").arg(LiCodigo);
    }
    TkvOracleSession &LSessao = *QPesquisa->Session();
    const QVariant N;
    auto LCliente = [&](const QVariant &pvCodigo, const QString &psNome, const QString &psApelido,
                        const QVariant &pvNascimento, const QVariant &pvOptante) {
        QVariantList LaValores{QStringLiteral("I"), pvCodigo, kvClienteTextos::CiAtivo, 0, N, N, psNome, psApelido,
                               psDocumento, N, N, pvNascimento, pvOptante, 0, N};
        TkvChamadaPacote::Executa(LSessao, MembroPkgpessoa("CADCLIENTE"), LaValores);
        return LaValores.value(1).toInt();
    };
    try {
        QString LsResultado;
        if (LPessoa.iCodigo != -1) {
            LCliente(LPessoa.iCodigo, LPessoa.sNome, LPessoa.sApelido, LPessoa.vDtNascimento, LPessoa.vConsOptanteSimples);
            LsResultado = QStringLiteral("Pessoa já cadastrada incluída como cliente: código %1").arg(LPessoa.iCodigo);
        } else if (psDocumento.length() == 18) {
            std::unique_ptr<TFGXR_BuscaCNPJ> LpBusca(TFGXR_BuscaCNPJ::Execute(psDocumento));
            if (!LpBusca || !LpBusca->Encontrado() || LpBusca->Dados().sRazaoSocial.trimmed().isEmpty())
                throw std::runtime_error("CNPJ não encontrado na consulta");
            const TkvDadosCNPJ &C = LpBusca->Dados();
            const int LiCodigo = LCliente(-1, C.sRazaoSocial.trimmed(),
                                          kvPessoaTextos::ApelidoDaConsulta(C.sFantasia, C.sRazaoSocial), N, 190);
            GravaDaConsulta(LiCodigo, C);
            LsResultado = QStringLiteral("Incluído pela consulta do CNPJ: código %1").arg(LiCodigo);
        } else {
            throw std::runtime_error("Nome não informado");
        }
        LSessao.Commit();
        return LsResultado;
    } catch (...) {
        try {
            LSessao.Rollback();
        } catch (const std::exception &) {
            // The line's own error is the one to report.
        }
        throw;
    }
}

void TdmCTCL_Cliente::GravaDaConsulta(int piCodigo, const TkvDadosCNPJ &C)
{
    TkvOracleSession &LSessao = *QPesquisa->Session();
    const QVariant N;
    if (!C.sEndereco.trimmed().isEmpty()) {
        QVariantList LaEndereco{QStringLiteral("I"), N, piCodigo, N, 21, 1, C.sNumero, C.sComplemento, N, C.sEndereco,
                                C.sBairro, C.sCidade, C.sUF, C.sCEP, N, N, 0, 0};
        TkvChamadaPacote::Executa(LSessao, MembroPkgpessoa("CADPESSOAENDERECO"), LaEndereco);
    }
    if (!C.sTelefone.trimmed().isEmpty()) {
        QVariantList LaTelefone{QStringLiteral("I"), N, piCodigo, N, 13, 1, N, N, C.sTelefone.trimmed(), 0};
        TkvChamadaPacote::Executa(LSessao, MembroPkgpessoa("CADPESSOATELEFONE"), LaTelefone);
    }
    if (!C.sEmail.trimmed().isEmpty()) {
        QVariantList LaInternet{QStringLiteral("I"), N, piCodigo, N, 171, 1, C.sEmail.trimmed()};
        TkvChamadaPacote::Executa(LSessao, MembroPkgpessoa("CADPESSOAINTERNET"), LaInternet);
    }
}

int TdmCTCL_Cliente::BuscaOuInclui(const QString &psCPFCNPJ)
{
    // The further module leaves the module's global reference as it was.
    TdmCTCL_Cliente *const LpAnterior = dmCTCL_Cliente;
    const auto LRestaura = qScopeGuard([LpAnterior] { dmCTCL_Cliente = LpAnterior; });
    std::unique_ptr<TdmCTCL_Cliente> LpModulo(
        qobject_cast<TdmCTCL_Cliente *>(T_DMBase::Executar(QString::fromLatin1(staticMetaObject.className()), true,
                                                           QString(), QString())));
    if (!LpModulo)
        return -1;
    // The document is a literal of the program's composing, compared as typed or by its digits.
    const QString LsDocumento = kvFiltroSQL::LiteralTexto(psCPFCNPJ);
    LpModulo->MontaFiltroBase(QStringLiteral("c.v_documento = %1 OR pkgkova.kvonlydigits(c.v_documento) = "
                                             "pkgkova.kvonlydigits(%1)")
                                  .arg(LsDocumento));
    LpModulo->AjustaFiltroBase(QString());
    LpModulo->SetMostrarAguarde(false);
    LpModulo->QPesquisa->Close();
    LpModulo->AbreConsulta();
    if (!LpModulo->QPesquisa->IsEmpty())
        return int(LpModulo->QPesquisa->FieldByName(QStringLiteral("CODCLIENTE")).AsInteger());
    LpModulo->FsDocumentoInicial = psCPFCNPJ;
    LpModulo->FiUltimoGravado = -1;
    LpModulo->Inserir();
    return LpModulo->FbEdicaoGravou ? LpModulo->FiUltimoGravado : -1;
}
