/*
 * Holds the data side of the employee screens: the list query, four detail datasets keyed by the
 * employee's code, and the actions that cancel, reactivate, dismiss and import. Posting a list row
 * runs GravaFuncionario, which writes the employee, then the person's sub-editors, then the cached
 * dependants, and leaves the commit to the edit form. FvCodGravando carries the employee's code to
 * the dependants during that save. The form calls AbreDetalhes when it prepares, ConfirmaDetalhes
 * after the commit and FechaDetalhes when it releases its data.
 */
#include "FUNC_Funcionario.h"

#include "FUNC_FuncionarioRegras.h"
#include "FUNC_Funcionario_Cadastro.h"
#include "FUNC_Funcionario_CadastroDependente.h"
#include "FUNC_Funcionario_Pesquisa.h"

#include "FORMBaseImporta.h"
#include "KOVACheckComboBox.h"
#include "KOVAMensagem.h"
#include "Pkgrhu.h"
#include "gxr_SubEditorPessoa.h"
#include "gxr_documentos.h"
#include "gxr_endereco.h"
#include "gxr_internet.h"
#include "gxr_telefone.h"
#include "kvEmpresaControles.h"
#include "kvGravacaoRegistro.h"
#include "kvOracleDataSet.h"
#include "kvOracleSession.h"
#include "kvRegistroClasses.h"
#include "kvRegistroSistema.h"

#include <QDateTime>
#include <QScopeGuard>

static TkvRegistraClasse<TdmFUNC_Funcionario> GRegistro;
// Set by PreencheParametros to the instance prepared last. The destructor clears it only if it
// still points to the dying instance, so destroying an older module does not drop a newer one.
TdmFUNC_Funcionario *dmFUNC_Funcionario = nullptr;

using namespace kvFuncionarioRegras;

namespace {

// Filters the action letters the apply handlers receive: insert, update and delete reach the
// package. Another letter is answered with Applied true and nothing written, so the dataset
// carries on.
bool AcaoDeEscrita(QChar pcAcao)
{
    return pcAcao == QLatin1Char('I') || pcAcao == QLatin1Char('U') || pcAcao == QLatin1Char('D');
}

}  // namespace

// The four details share the bind name CODFUNCIONARIO, although two of the views call the column
// IdFuncionario. That common name is what lets AbreDetalhes open them in one loop. The datasets
// with `this` as parent are freed with the module.
TdmFUNC_Funcionario::TdmFUNC_Funcionario(QObject *AOwner)
    : T_dmGeral(AOwner)
    , QBuscaPessoa(new TkvOracleDataSet(this))
    , QDependente(kvNovoDetalhe(this, "QDependente",
                                QStringLiteral("SELECT * FROM vw_rhu_dependente WHERE CodFuncionario = :CODFUNCIONARIO "
                                               "ORDER BY v_DtNascimento, CodDependente"),
                                QStringLiteral("CODFUNCIONARIO")))
    , QFoto(kvNovoDetalhe(this, "QFoto",
                          QStringLiteral("SELECT c.* FROM vw_rhu_funcionariofoto c WHERE c.CodFuncionario = :CODFUNCIONARIO"),
                          QStringLiteral("CODFUNCIONARIO")))
    , QAfastamento(kvNovoDetalhe(this, "QAfastamento",
                                 QStringLiteral("SELECT * FROM vw_rhu_funcionarioafast WHERE IdFuncionario = :CODFUNCIONARIO "
                                                "ORDER BY DtInicio"),
                                 QStringLiteral("CODFUNCIONARIO")))
    , QBeneficios(kvNovoDetalhe(this, "QBeneficios",
                                QStringLiteral("SELECT * FROM vw_rhu_funcionarioben c WHERE c.IdFuncionario = :CODFUNCIONARIO "
                                               "ORDER BY IdFuncionarioBen"),
                                QStringLiteral("CODFUNCIONARIO")))
{
    setObjectName(QStringLiteral("dmFUNC_Funcionario"));
    // The post where the employee is rostered comes from the roster's own view.
    QPesquisa->SetSQL(QStringLiteral("SELECT rf.*, pp.posto AS Posto, 0 AS Editando FROM vw_rhu_funcionario rf "
                                     "LEFT JOIN vw_rhu_funcionarioposto pp ON pp.codfuncionario = rf.codfuncionario "
                                     ":FiltroBase ORDER BY rf.v_RE"));
    // Declared as a substitution because the filter is a piece of SQL text placed before ORDER BY;
    // a bind variable can carry a value but not a WHERE clause.
    QPesquisa->DeclareVariable(QStringLiteral("FiltroBase"), TkvTipoVariavel::Substituicao);
    QPesquisa->SetTabelaBase(QStringLiteral("RHU_FUNCIONARIO"));
    QPesquisa->SetOnApplyRecord([this](TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId) {
        GravaFuncionario(Sender, Action, Applied, NewRowId);
    });
    // Defaults of a new employee. The code -1 marks an employee or a person not yet stored;
    // BuscaPessoa replaces CODPESSOA when the CPF is already known. With FiIDEmpresa at its
    // default 0, the edit form refuses to save until a company is chosen.
    QPesquisa->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("CODPESSOA")).SetValue(-1);
        poDados->FieldByName(QStringLiteral("CODEMPRESA")).SetValue(FiIDEmpresa);
        poDados->FieldByName(QStringLiteral("CODFUNCIONARIO")).SetValue(-1);
        poDados->FieldByName(QStringLiteral("CONSREGIMECONTRATACAO")).SetValue(CiRegimeCLT);
        poDados->FieldByName(QStringLiteral("CONSSITUACAO")).SetValue(CiAtivo);
    });
    QBuscaPessoa->setObjectName(QStringLiteral("QBuscaPessoa"));
    QBuscaPessoa->SetSQL(QStringLiteral("SELECT * FROM vw_glb_pessoa WHERE pkgkova.kvonlydigits(documento) = "
                                        "pkgkova.kvonlydigits(:CPF)"));
    QBuscaPessoa->DeclareVariable(QStringLiteral("CPF"));

    // Dependants wait in the cache for the employee's save; each goes through CADDEPENDENTE
    // under the employee's (possibly new) code, its key, person and row id written back.
    QDependente->SetCachedUpdates(true);
    // The handler below keeps this address and not a copy, so the package entry has to live as
    // long as QDependente.
    const TkvMembroPacote *LpDependente = &kvMembro(TPkgrhu::Membros(), "CADDEPENDENTE");
    QDependente->SetOnApplyRecord([this, LpDependente](TkvOracleDataSet *Sender, QChar Action, bool &Applied,
                                                       QString &NewRowId) {
        Applied = true;
        if (!AcaoDeEscrita(Action))
            return;
        // Built inside the handler so that FvCodGravando is read at the moment of the save and not
        // when the module is created. The V_ columns of the view feed package fields of another
        // name, while CODFUNCIONARIO has no source column and takes the code being saved.
        TkvLinhaComOrigens LLinha(*Sender, {{"CPFCOMPLETO", "V_CPFCOMPLETO", {}},
                                            {"NOME", "V_NOME", {}},
                                            {"APELIDO", "V_APELIDO", {}},
                                            {"CONSSEXO", "V_CONSSEXO", {}},
                                            {"CODUFNASCIMENTO", "V_CODUFNASCIMENTO", {}},
                                            {"DTNASCIMENTO", "V_DTNASCIMENTO", {}},
                                            {"CODFUNCIONARIO", nullptr, FvCodGravando}});
        QString LsRowId;
        Applied = TkvGravacaoPacote(*LpDependente).Aplica(*Sender->Session(), Action, LLinha, LsRowId);
        // The row id given by the dataset is replaced only when the package returned one; an empty
        // answer must not wipe it.
        if (!LsRowId.isEmpty())
            NewRowId = LsRowId;
    });
    // A dependant added under a new employee gets -1 as the employee's code here. That value is
    // provisional, since the save sends FvCodGravando in its place.
    QDependente->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("CODDEPENDENTE")).SetValue(-1);
        poDados->FieldByName(QStringLiteral("CODPESSOA")).SetValue(-1);
        poDados->FieldByName(QStringLiteral("CODFUNCIONARIO")).SetValue(CodFuncionarioAtual());
    });
    // Benefits are written at once (include and delete only).
    QBeneficios->SetOnApplyRecord(kvEventoGravacao(kvMembro(TPkgrhu::Membros(), "FUNCIONARIOBENCAD"),
                                                   [](TkvLinhaSubstituida &pLinha) {
                                                       QVariant LvQuantidade;
                                                       // A null quantity stays null, because converting it
                                                       // would turn it into 0. Otherwise the cast cuts
                                                       // toward zero: 2.9 is written as 2.
                                                       pLinha.Valor(QStringLiteral("QUANTIDADE"), LvQuantidade);
                                                       // A whole quantity: the decimals are dropped.
                                                       pLinha.Substitui(QStringLiteral("QUANTIDADE"),
                                                                        LvQuantidade.isNull() ? QVariant()
                                                                                              : QVariant(qint64(LvQuantidade.toDouble())));
                                                   },
                                                   {}, QStringLiteral("ID")));
    // The benefit is written as soon as it is posted, so the employee's code taken here is the one
    // stored with it. The edit form therefore offers benefits only for an employee being edited.
    QBeneficios->SetOnNewRecord([this](TkvOracleDataSet *poDados) {
        poDados->FieldByName(QStringLiteral("IDFUNCIONARIOBEN")).SetValue(0);
        poDados->FieldByName(QStringLiteral("IDFUNCIONARIO")).SetValue(CodFuncionarioAtual());
    });
}

TdmFUNC_Funcionario::~TdmFUNC_Funcionario()
{
    if (dmFUNC_Funcionario == this)
        dmFUNC_Funcionario = nullptr;
}

void TdmFUNC_Funcionario::PreencheParametros()
{
    // The base class goes first so that the settings below are the ones that remain.
    T_dmGeral::PreencheParametros();
    FsCampoChave = QStringLiteral("CODFUNCIONARIO");
    QPesquisa->SetCampoChave(FsCampoChave);
    SetClasseFormPesquisa(ClasseForm<TFFUNC_Funcionario>());
    SetClasseFormCadastro(ClasseForm<TFFUNC_Funcionario_Cadastro>());
    SetNomeObjeto(QStringLiteral("Funcionário"));
    SetTituloApagar(QStringLiteral("Cancelar"));
    // The list's SQL has no WHERE of its own, so the first condition of the filter has to bring
    // the word with it.
    FsInicioFiltroBase = QStringLiteral("WHERE");
    FbMaximizado = true;
    FbPodeIncluirSemEmpresa = true;
    // Bound to the session of QPesquisa, the same one that ExcluirAfastamento commits or rolls
    // back after a package call.
    oPKG = std::make_unique<TPkgrhu>(QPesquisa->Session());
    dmFUNC_Funcionario = this;
}

// Adds the list form's own conditions after those of the base class. When the search form is
// missing or of another type the cast gives null, and only the base conditions apply.
void TdmFUNC_Funcionario::AdicionaFiltro()
{
    T_dmGeral::AdicionaFiltro();
    // Each check combo adds its condition; one with nothing ticked adds none.
    if (auto *LpForm = qobject_cast<TFFUNC_Funcionario *>(FoFormPesq.data()))
        for (TkvCheckBoxCombo *LpFiltro : {LpForm->cbSituacao, LpForm->cbEmpresa})
            MontaFiltroBase(LpFiltro->FiltroMontado());
}

void TdmFUNC_Funcionario::ExecutaAtualizacao()
{
    T_dmGeral::ExecutaAtualizacao();
    auto *LpForm = qobject_cast<TFFUNC_Funcionario *>(FoFormPesq.data());
    if (!LpForm)
        return;
    // The names on the left have to exist in the result of QPesquisa: POSTO comes from the joined
    // roster view and the others from rf.*. A column renamed in the SQL must be renamed here too.
    kvEmpresaControles::Colunas(
        LpForm->Grade(),
        {{"CODFUNCIONARIO", "ID", 60, true, {}},
         {"EMPRESA", "Empresa", 100, true, {}},
         {"V_APELIDO", "Apelido do Funcionário", 170, true, {}},
         {"V_CPFCOMPLETO", "CPF", 105, true, {}},
         {"V_RE", "RE", 60, true, {}},
         {"DTADMISSAO", "Dt.Admissão", 80, true, {}},
         {"V_FUNCAO", "Função", 140, true, {}},
         {"REGIMECONTRATACAO", "Regime de contratação", 110, true, {}},
         {"SALARIO", "Salário", 85, true, QStringLiteral("#,##0.00")},
         {"V_TPSALARIO", "Tipo salário", 85, true, {}},
         {"V_SITUACAO", "Situação Atual", 110, true, {}},
         {"DTDEMISSAO", "Dt.Demissão", 80, true, {}},
         {"V_CODCCATUAL", "C.Custo Atual", 70, true, {}},
         {"V_CCATUAL", "Nome do Centro de Custo Atual", 170, true, {}},
         {"EMAIL", "Email", 160, true, {}},
         {"POSTO", "Posto", 160, true, {}},
         {"IDFOLHA", "ID Folha", 70, false, {}},
         {"EMPRESACNPJ", "CNPJ da Empresa", 120, false, {}},
         {"V_NOME", "Nome Completo", 220, false, {}},
         {"V_BANCO", "Banco", 90, false, {}},
         {"AGENCIANUMERO", "Agência", 60, false, {}},
         {"AGENCIADIGITO", "Dig.Agência", 40, false, {}},
         {"CONTANUMERO", "Conta", 80, false, {}},
         {"CONTADIGITO", "Dig.Conta", 40, false, {}},
         {"V_TIPOCONTA", "Tipo da Conta", 90, false, {}},
         {"TIPOCHAVEPIX", "Tipo da Chave PIX", 90, false, {}},
         {"CHAVEPIX", "Chave PIX", 140, false, {}},
         {"NOMEPAI", "Nome do Pai", 180, false, {}},
         {"NOMEMAE", "Nome da Mãe", 180, false, {}},
         {"V_SEXO", "Sexo", 70, false, {}},
         {"V_UFNASCIMENTO", "UF Nascimento", 50, false, {}},
         {"V_NATURALDE", "Natural de", 110, false, {}},
         {"V_INSTRUCAO", "Instrução", 110, false, {}},
         {"V_ESTADOCIVIL", "Estado Civil", 90, false, {}},
         {"V_DTNASCIMENTO", "Dt.Nascimento", 80, false, {}},
         {"V_TELEFONE", "Telefone", 110, false, {}},
         {"V_ENDERECO", "Endereço", 250, false, {}},
         {"END_BAIRRO", "Bairro", 110, false, {}},
         {"END_CIDADE", "Cidade", 110, false, {}},
         {"END_UF", "UF", 35, false, {}},
         {"END_CEP", "CEP", 75, false, {}},
         {"V_RG", "RG", 90, false, {}},
         {"V_RGDTEMISSAO", "Emissão RG", 80, false, {}},
         {"V_CNH", "CNH", 90, false, {}},
         {"V_CNHDTEMISSAO", "Emissão CNH", 80, false, {}},
         {"V_PIS", "PIS", 100, false, {}},
         {"V_CNV", "CNV", 90, false, {}},
         {"AFAST_DTINICIO", "Afastado desde", 80, false, {}},
         {"AFAST_DTTERMINO", "Afastado até", 80, false, {}},
         {"FERIAS_DTINICIO", "Férias desde", 80, false, {}},
         {"FERIAS_DTTERMINO", "Férias até", 80, false, {}},
         {"DTALOCACAO", "Dt.Alocação", 80, false, {}},
         {"DTALOCACAOANTERIOR", "Dt.Alocação anterior", 80, false, {}},
         {"DTAVISOPREVIO", "Dt.Aviso Prévio", 80, false, {}},
         {"PROVISORIO", "Provisório", 60, false, {}},
         {"TELEFONEOPERACIONAL", "Telefone operacional", 110, false, {}},
         {"MOTIVORESCISAO", "Motivo rescisão", 150, false, {}},
         {"CODCCEXTERNO", "Cod.CC Folha", 80, false, {}}});
    // The rows may have changed with the refresh, so the form's actions are adjusted once the new
    // data is in place.
    LpForm->AtualizaAcoesFuncionario();
}

// During a save FvCodGravando wins over the row, so the dependants see the code just written.
// Outside a save it is invalid and the focused row answers, or -1 when the list is closed or
// empty.
QVariant TdmFUNC_Funcionario::CodFuncionarioAtual() const
{
    if (FvCodGravando.isValid())
        return FvCodGravando;
    return QPesquisa->Active() && !QPesquisa->IsEmpty()
               ? QPesquisa->FieldByName(QStringLiteral("CODFUNCIONARIO")).AsVariant()
               : QVariant(-1);
}

// The result -1 covers a closed list, an empty one and a null situation. It equals none of the
// situation constants, so PodeCancelar and PodeDemitir refuse it without a further test.
int TdmFUNC_Funcionario::SituacaoAtual() const
{
    if (!QPesquisa->Active() || QPesquisa->IsEmpty())
        return -1;
    const QVariant LvSituacao = QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).AsVariant();
    return LvSituacao.isNull() ? -1 : LvSituacao.toInt();
}

// Looks the person up and copies the data into pRegistro, which must already be in a state that
// accepts values. When nobody matches, pRegistro is left untouched. Should several people share
// the digits, the first row returned is used.
int TdmFUNC_Funcionario::BuscaPessoa(TkvOracleDataSet &pRegistro, const QString &psCPF)
{
    // Closed before the session and the variable change, so that Open runs the query again for
    // this CPF.
    QBuscaPessoa->Close();
    QBuscaPessoa->SetSession(QPesquisa->Session());
    QBuscaPessoa->SetVariable(QStringLiteral("CPF"), psCPF);
    QBuscaPessoa->Open();
    // Closes the query on every way out, including an exception while the fields are being copied.
    // LiCodigo and the values set in pRegistro are already taken by then.
    const auto LFecha = qScopeGuard([this] { QBuscaPessoa->Close(); });
    if (QBuscaPessoa->IsEmpty())
        return -1;
    const int LiCodigo = int(QBuscaPessoa->FieldByName(QStringLiteral("CODPESSOA")).AsInteger());
    pRegistro.FieldByName(QStringLiteral("CODPESSOA")).SetValue(LiCodigo);
    pRegistro.FieldByName(QStringLiteral("V_NOME")).SetValue(QBuscaPessoa->FieldByName(QStringLiteral("NOME")).AsVariant());
    pRegistro.FieldByName(QStringLiteral("V_APELIDO")).SetValue(QBuscaPessoa->FieldByName(QStringLiteral("APELIDO")).AsVariant());
    pRegistro.FieldByName(QStringLiteral("V_DTNASCIMENTO"))
        .SetValue(QBuscaPessoa->FieldByName(QStringLiteral("DTNASCIMENTO")).AsVariant());
    return LiCodigo;
}

QList<TdmGXR_SubEditorPessoa *> TdmFUNC_Funcionario::SubEditores() const
{
    // In the order they are written.
    QList<TdmGXR_SubEditorPessoa *> LaSubs;
    // The casts give the four unrelated pointer types one common base, which the braced list
    // needs. Pointers that are null, because the form is closed or a list was not created, are
    // skipped, so callers can use the result without testing it.
    for (TdmGXR_SubEditorPessoa *LpSub : {static_cast<TdmGXR_SubEditorPessoa *>(FoEndereco.data()),
                                          static_cast<TdmGXR_SubEditorPessoa *>(FoTelefone.data()),
                                          static_cast<TdmGXR_SubEditorPessoa *>(FoInternet.data()),
                                          static_cast<TdmGXR_SubEditorPessoa *>(FoDocumento.data())})
        if (LpSub)
            LaSubs.append(LpSub);
    return LaSubs;
}

// Writes one employee and what hangs from him, without committing. For a new employee the row
// arrives with code -1; if the package gives him 812, the dependants are written under 812. If one
// of them then fails, the row returns to -1, so a second attempt is again an insert of an unstored
// employee.
void TdmFUNC_Funcionario::GravaFuncionario(TkvOracleDataSet *Sender, QChar Action, bool &Applied, QString &NewRowId)
{
    Applied = true;
    if (!AcaoDeEscrita(Action))
        return;
    // Kept before the package can change them, for the catch block to put back.
    const QVariant LvCodigo = Sender->FieldByName(QStringLiteral("CODFUNCIONARIO")).AsVariant();
    const QVariant LvPessoa = Sender->FieldByName(QStringLiteral("CODPESSOA")).AsVariant();
    try {
        // COMMIT goes as N because the person's lists and the dependants are still to be written.
        // A commit at this point would leave the employee stored even if one of those steps failed
        // afterwards.
        TkvLinhaSubstituida LLinha(*Sender);
        // Sex, state of birth, marital status and education are not edited here.
        for (const char *LsCampo : {"V_CONSSEXO", "V_CODUFNASCIMENTO", "V_CONSESTADOCIVIL", "V_CONSINSTRUCAO"})
            LLinha.Substitui(QLatin1String(LsCampo), QVariant());
        // The caller commits.
        LLinha.Substitui(QStringLiteral("COMMIT"), QStringLiteral("N"));
        QString LsRowId;
        Applied = TkvGravacaoPacote(kvMembro(TPkgrhu::Membros(), "FUNCIONARIOCAD")).Aplica(*Sender->Session(), Action, LLinha, LsRowId);
        // Read from the row after the package has run, so the dataset goes on with the row id the
        // record has now.
        NewRowId = Sender->FieldByName(QStringLiteral("ROWID")).AsString();
        // A refused write or a delete ends here; the person's lists and the dependants are written
        // only after an insert or update that went through.
        if (!Applied || Action == QLatin1Char('D'))
            return;
        // Read again after the write, since a person who started as -1 may have received a code;
        // the addresses, phones and documents need the final one.
        const int LiPessoa = int(Sender->FieldByName(QStringLiteral("CODPESSOA")).AsInteger());
        for (TdmGXR_SubEditorPessoa *LpSub : SubEditores())
            LpSub->AplicarMudancas(LiPessoa);
        if (QDependente->Active()) {
            FvCodGravando = Sender->FieldByName(QStringLiteral("CODFUNCIONARIO")).AsVariant();
            // Clears the code even when ApplyUpdates throws. If it stayed set, CodFuncionarioAtual
            // would keep answering with this employee after the user moved to another row.
            const auto LLimpa = qScopeGuard([this] { FvCodGravando.clear(); });
            QDependente->ApplyUpdates();
        }
    } catch (...) {
        // Rolled back by the caller: the record keeps the codes it had.
        Sender->FieldByName(QStringLiteral("CODFUNCIONARIO")).SetValue(LvCodigo);
        Sender->FieldByName(QStringLiteral("CODPESSOA")).SetValue(LvPessoa);
        // Thrown on so that the form's save stops before its commit.
        throw;
    }
}

// The code is read once, so the four details belong to the same employee. For a new one it is -1.
void TdmFUNC_Funcionario::AbreDetalhes()
{
    const QVariant LvCodigo = CodFuncionarioAtual();
    for (TkvOracleDataSet *LpDados : {QDependente, QFoto, QAfastamento, QBeneficios})
        kvAbreDetalhe(LpDados, QPesquisa, QStringLiteral("CODFUNCIONARIO"), LvCodigo);
}

// SubEditores returns a separate list, so deleting its objects does not disturb the loop while the
// guarded pointers turn null. Calling this again is harmless: the list is then empty.
void TdmFUNC_Funcionario::FechaDetalhes()
{
    for (TkvOracleDataSet *LpDados : {QBeneficios, QAfastamento, QDependente, QFoto})
        LpDados->Close();
    // The person's lists go with the form (their guarded pointers clear themselves).
    qDeleteAll(SubEditores());
}

// Has to come after the commit. Confirmed earlier, the lists and the dependant cache would treat
// as stored rows that a rollback could still undo, and the next save would not send them.
void TdmFUNC_Funcionario::ConfirmaDetalhes()
{
    for (TdmGXR_SubEditorPessoa *LpSub : SubEditores())
        LpSub->ConfirmaMudancas();
    if (QDependente->Active())
        QDependente->CommitUpdates();
}

// The delete of the list is redirected here, so the employee's record is cancelled by the package
// and not removed through the dataset.
void TdmFUNC_Funcionario::Apagar()
{
    Cancelar();
}

void TdmFUNC_Funcionario::Cancelar()
{
    // SituacaoAtual gives -1 for an empty list and PodeCancelar refuses it, so the field reads
    // below have a row to read.
    if (FbOcupado || !PodeCancelar(SituacaoAtual()))
        return;
    const QVariant LvCodigo = QPesquisa->FieldByName(QStringLiteral("CODFUNCIONARIO")).AsVariant();
    const QString LsApelido = QPesquisa->FieldByName(QStringLiteral("V_APELIDO")).AsString();
    if (!TFkvMensagem::Confirmar(TituloMensagem(), PerguntaCancelar(LsApelido, LvCodigo.toLongLong()), AvisoCancelar()))
        return;
    // The code is captured by value before the question was shown, so the call acts on the
    // employee named in the question.
    ExecutaNoServidor([this, LvCodigo] { oPKG->Funcionariocancelar(LvCodigo); });
}

void TdmFUNC_Funcionario::Reativar()
{
    // The test for -1 is needed here and not in Cancelar or Demitir: PodeReativar accepts whatever
    // is not active, and -1 would pass.
    if (FbOcupado || SituacaoAtual() < 0 || !PodeReativar(SituacaoAtual()))
        return;
    const QVariant LvCodigo = QPesquisa->FieldByName(QStringLiteral("CODFUNCIONARIO")).AsVariant();
    const QString LsApelido = QPesquisa->FieldByName(QStringLiteral("V_APELIDO")).AsString();
    if (!TFkvMensagem::Confirmar(TituloMensagem(), PerguntaReativar(LsApelido), AvisoReativar()))
        return;
    ExecutaNoServidor([this, LvCodigo] { oPKG->Funcionarioreativar(LvCodigo); });
}

// Proposes the dismissal on the row and lets the form confirm it, which is why no question comes
// first. It is open to an active employee and to one whose dismissal is under way.
void TdmFUNC_Funcionario::Demitir()
{
    if (FbOcupado || !PodeDemitir(SituacaoAtual()))
        return;
    // Proposed: dismissed today; cancelling the form gives both back their stored values.
    QPesquisa->Edit();
    QPesquisa->FieldByName(QStringLiteral("CONSSITUACAO")).SetValue(CiDemitido);
    // An empty time with a valid date gives midnight, so the column receives the plain day.
    QPesquisa->FieldByName(QStringLiteral("DTDEMISSAO")).SetValue(QDateTime(QDate::currentDate(), QTime()));
    try {
        TFkvFormCadastro::Execute<TFFUNC_Funcionario_CadastroDemissao>(tacEditar, QPesquisa);
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    // A row still being edited means the form did not save, or failed. Cancelling removes the
    // proposed situation and date before the list is read again.
    if (QPesquisa->State() != dsBrowse && QPesquisa->State() != dsInactive)
        QPesquisa->Cancel();
    Atualizar(true);
}

void TdmFUNC_Funcionario::Importar()
{
    try {
        T_FormImporta *LpImporta =
            T_FormImporta::Executar(QStringLiteral("pkgrhu"), QStringLiteral("funcionarioImporta"), QPesquisa->Session());
        // The form outlives this call, so the list is refreshed when it is destroyed. With `this`
        // as context the connection ends if the module goes first, and the handler cannot run on a
        // dead object.
        connect(LpImporta, &QObject::destroyed, this, [this] { Atualizar(true); });
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

// Including works on an empty list; changing and deleting need a row. The same condition guards
// BeneficioAcao.
void TdmFUNC_Funcionario::DependenteAcao(TkvTipoAcaoCadastro peAcao)
{
    if (!QDependente->Active() || (peAcao != tacIncluir && QDependente->IsEmpty()))
        return;
    // Posted into the cache only: the employee's save writes it.
    try {
        TFkvFormCadastro::Execute<TFFUNC_Funcionario_CadastroDependente>(peAcao, QDependente);
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
}

void TdmFUNC_Funcionario::BeneficioAcao(TkvTipoAcaoCadastro peAcao)
{
    if (!QBeneficios->Active() || (peAcao != tacIncluir && QBeneficios->IsEmpty()))
        return;
    try {
        TFkvFormCadastro::Execute<TFFUNC_Funcionario_CadastroBeneficios>(peAcao, QBeneficios);
    } catch (const std::exception &E) {
        TrataExcecao(E);
    }
    // Read again whether the form saved, was cancelled or failed, so the grid shows what the
    // database holds, with the product and cost columns of the view.
    kvAbreDetalhe(QBeneficios, QPesquisa, QStringLiteral("CODFUNCIONARIO"), CodFuncionarioAtual());
}

void TdmFUNC_Funcionario::ExcluirAfastamento()
{
    if (!QAfastamento->Active() || QAfastamento->IsEmpty())
        return;
    // The question carries the title of the edit form when it is open, and that of the module
    // otherwise.
    const QString LsTitulo = FoFormEdicao ? FoFormEdicao->windowTitle() : TituloMensagem();
    if (!TFkvMensagem::Confirmar(LsTitulo, QStringLiteral("Excluir histórico de afastamento selecionado?"), QString()))
        return;
    TkvOracleSession *LpSessao = QPesquisa->Session();
    try {
        // A leave is identified by the employee and its two dates, all taken from the focused row.
        // It is deleted and committed at once, apart from the employee's own save, so cancelling
        // the edit form does not bring it back.
        oPKG->Funcionarioafastdel(QAfastamento->FieldByName(QStringLiteral("IDFUNCIONARIO")).AsVariant(),
                                  QAfastamento->FieldByName(QStringLiteral("DTINICIO")).AsVariant(),
                                  QAfastamento->FieldByName(QStringLiteral("DTTERMINO")).AsVariant());
        LpSessao->Commit();
    } catch (const std::exception &E) {
        LpSessao->Rollback();
        TrataExcecao(E);
    }
    // Also runs after a failure, so the list reflects the database in both outcomes.
    kvAbreDetalhe(QAfastamento, QPesquisa, QStringLiteral("CODFUNCIONARIO"), CodFuncionarioAtual());
}
