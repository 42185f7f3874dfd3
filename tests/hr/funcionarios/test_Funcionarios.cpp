// The employees' register driven offscreen as joão (group OPERAÇÕES holds "Funcionários" and
// menu code 133; company 1 only): the list's filters and the actions each situation allows,
// "Cancelar" and "Demitir" with their answers, a new employee started from his CPF (a
// registered person linked with his lists, nobody's CPF creating the person, an invalid one
// refused), the employee saved with his person's lists and dependants in one commit or not at
// all, benefits and leaves, and the spreadsheet import.
#include "CadastroTeste.h"
#include "ImprimeQt.h"

#include "FORMBaseImporta.h"

#include "FUNC_Funcionario.h"
#include "FUNC_Funcionario_Cadastro.h"
#include "FUNC_Funcionario_CadastroDependente.h"
#include "FUNC_Funcionario_Pesquisa.h"
#include "KOVACheckComboBox.h"
#include "KOVAControleAcesso.h"
#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "gxr_documentos.h"
#include "gxr_endereco.h"
#include "gxr_telefone.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"

#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The fixture a test builds for itself, after checking that the server is available and before
// asserting Lista(). The typed accessors are qobject_casts over the base's pointers, so they give
// null when the object there is of another class; that is why Lista() is asserted before its
// members are touched.
struct TFunc : TCadastro {
    TFunc() : TCadastro("TdmFUNC_Funcionario", "joao", 3) {}
    TdmFUNC_Funcionario *Modulo() const { return qobject_cast<TdmFUNC_Funcionario *>(pModulo); }
    TFFUNC_Funcionario *Lista() const { return qobject_cast<TFFUNC_Funcionario *>(pForm); }
    // Gives an empty string while no message has been recorded, so the script is not asked for a
    // last entry that does not exist. The text is trimmed, which lets a test compare a whole
    // message exactly.
    QString Ultima() const { return Roteiro.Mensagens().isEmpty() ? QString() : Roteiro.Ultima().sTexto.trimmed(); }
    // Nothing ticked: every situation.
    void TodasSituacoes()
    {
        // Clears boxes 0 to 4 before the filter is triggered, because the list must be read with
        // the new ticks. Employees such as 1303 and 1304 are not in the list as it opens, so a
        // test has to call this before it can put the focus on one of them.
        for (int i = 0; i < 5; ++i)
            Lista()->cbSituacao->Marca(i, false);
        pForm->ActionRemoverFiltro->trigger();
        pForm->ActionFiltrar->trigger();
    }
    // As the program does after logon: the user's grants are read (once a run).
    void LeAcessos() { P.dm->kvControleAcesso->SetActive(true); }
    // Joins the form's consistency error and the last message with a bar, so that a failed
    // expectation prints why a save was refused. It is a std::string because googletest can stream
    // that.
    std::string Mensagem(const T_FormCadastro &F) const { return (F.ErroConsistencia() + QLatin1Char('|') + Ultima()).toStdString(); }
};

// The employment data every new employee needs, typed into the form.
void PreencheDados(TFFUNC_Funcionario_Cadastro &F, int piRE)
{
    // CPF, name and company are left to the caller: a linked person brings his own name, and one
    // test needs a save attempted while the company is still 0. The register passed in is the key
    // the tests query by afterwards, so each new employee takes a different one (880, 881), read
    // back padded to six digits as 000880.
    F.edApelido->setText(QStringLiteral("NOVATO"));
    F.edRegistro->setValue(piRE);
    F.edDtAdmissao->SetData(QDate(2026, 12, 1));
    F.edDtNascimento->SetData(QDate(1994, 5, 17));
    // Function 901 reads back as Vigilante and bank 3, below, as ITAÚ in the query on register
    // 880; changing either code here changes that expected string too.
    F.edFuncao->SetEditValue(901);
    F.edSalario->setValue(2380.55);
    F.edTpSalario->SetEditValue(40);
    F.edBanco->SetEditValue(3);
    F.edAgencia->setText(QStringLiteral("0450"));
    F.edConta->setText(QStringLiteral("12345"));
    F.edContaDigito->setText(QStringLiteral("6"));
    F.edTipoConta->SetEditValue(1901);
    F.edChavePix->setText(QStringLiteral("novato@exemplo.com.br"));
    F.edNomeMae->setText(QStringLiteral("MARIA DA MÃE"));
}

// A dependant typed into his form and posted into the cache.
void IncluiDependente(TFFUNC_Funcionario_Cadastro &F, const QString &psCPF, const QString &psNome, int piParentesco)
{
    // The first lambda triggers the action that opens the window and the second works on the
    // window once it is there. The result is expected to be true, so a form that never opened
    // fails the test instead of silently skipping the checks inside.
    EXPECT_TRUE(ComJanela<TFFUNC_Funcionario_CadastroDependente>(
        [&] { F.grDependentes->acIncluir->trigger(); },
        [&](TFFUNC_Funcionario_CadastroDependente &D) {
            // Name and data stay locked until the CPF step has been taken. An empty CPF is
            // accepted there too, since a dependant may have none: the click still unlocks the
            // name, and just the pension group stays hidden.
            EXPECT_FALSE(D.edNome->isEnabled());
            EXPECT_FALSE(D.grDados->isEnabled());
            D.edCPF->setText(psCPF);
            D.btnValidarCPF->click();
            EXPECT_TRUE(D.edNome->isEnabled());
            // The pension account only for a dependant with a CPF.
            EXPECT_EQ(D.grPensao->isVisibleTo(&D), !psCPF.isEmpty());
            D.edNome->setText(psNome);
            // Takes the first word as the nickname: "PEDRO RIBEIRO" gives "PEDRO".
            D.edApelido->setText(psNome.section(QLatin1Char(' '), 0, 0));
            D.edSexo->SetEditValue(102);
            D.edDtNascimento->SetData(QDate(2016, 2, 3));
            D.edParentesco->SetEditValue(piParentesco);
            D.acGravar->trigger();
            // The form closes itself when the dependant is accepted; still being visible here
            // means he was not.
            EXPECT_FALSE(D.isVisible());
        }));
}

TEST(Funcionarios, ListaFiltraSituacaoEAcoesSeguemASituacao)
{
    // Without a server the test returns before the fixture is built, and googletest counts it as
    // passed, not as skipped.
    if (!TServidorTeste::Disponivel())
        return;
    TFunc T;
    ASSERT_NE(T.Lista(), nullptr);
    // Active ticked on open; only company 1's employees (joão's) are listed.
    EXPECT_EQ(T.Lista()->cbSituacao->TextoExibido(), QStringLiteral("Ativo"));
    // The comparison covers the order as well as the contents. The positions used for the posts
    // below rest on it: 0 is employee 1301, 2 is 501 and 5 is 1161.
    EXPECT_EQ(T.Coluna(QStringLiteral("CODFUNCIONARIO")),
              (QStringList{QStringLiteral("1301"), QStringLiteral("1302"), QStringLiteral("501"), QStringLiteral("502"),
                           QStringLiteral("1160"), QStringLiteral("1161"), QStringLiteral("1162")}));
    // The post where each is rostered (his active posting), none for the unrostered.
    const QStringList LslPostos = T.Coluna(QStringLiteral("POSTO"));
    // value() also gives an empty string for a position past the end, so this proves "no post"
    // because the list above has already been checked row by row.
    EXPECT_EQ(LslPostos.value(0), QString());
    EXPECT_EQ(LslPostos.value(2), QStringLiteral("101.001-01 - Portaria principal, diurno"));
    EXPECT_EQ(LslPostos.value(5), QStringLiteral("102.001-01 - Limpeza do térreo"));
    // The inherited delete action is relabelled here because it does not remove the employee: his
    // row stays in the table with another situation, as the query at the end of this test shows.
    EXPECT_EQ(T.pForm->ActionApagar->text(), QStringLiteral("Cancelar"));
    T.pForm->resize(1400, 520);
    Foto(*T.pForm, "funcionarios_lista");
    // Nothing ticked lists every situation.
    T.TodasSituacoes();
    // The seven active employees plus three in other situations.
    EXPECT_EQ(T.Coluna(QStringLiteral("CODFUNCIONARIO")).size(), 10);
    // One employee for each combination tested, the flags being cancel, dismiss and reactivate in
    // that order. 1301 is active and can be cancelled or dismissed; 1304 can be dismissed or
    // reactivated; 1303 can just be reactivated.
    const struct {
        const char *sCodigo;
        bool bCancelar, bDemitir, bReativar;
    } LaCasos[] = {{"1301", true, true, false}, {"1304", false, true, true}, {"1303", false, false, true}};
    for (const auto &C : LaCasos) {
        T.Foca(QStringLiteral("CODFUNCIONARIO"), QLatin1String(C.sCodigo));
        // The actions follow the focused record, so they are read after the focus has moved. The
        // code streamed after each check tells which of the three cases failed.
        EXPECT_EQ(T.pForm->ActionApagar->isEnabled(), C.bCancelar) << C.sCodigo;
        EXPECT_EQ(T.Lista()->acDemitir->isEnabled(), C.bDemitir) << C.sCodigo;
        EXPECT_EQ(T.Lista()->acReativar->isEnabled(), C.bReativar) << C.sCodigo;
    }
    // "Cancelar" asks, names the employee and, answered yes, cancels him.
    T.Foca(QStringLiteral("CODFUNCIONARIO"), QStringLiteral("1301"));
    // The answer has to be given to the script before the trigger, because the question is asked
    // while the action runs.
    T.Roteiro.Responde(mrYes);
    T.pForm->ActionApagar->trigger();
    EXPECT_TRUE(T.Ultima().contains(QStringLiteral("Confirma cancelamento do registro do funcionário ANA PAULA, ID 1301?")))
        << T.Ultima().toStdString();
    EXPECT_TRUE(T.Ultima().contains(QStringLiteral("Atenção: essa operação não pode ser desfeita.")));
    // Read from the table and not from the form's dataset, so it shows that the cancellation
    // reached the server: situation 93.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT conssituacao FROM gxr.rhu_funcionario WHERE codfuncionario = 1301")), QStringLiteral("93"));
}

TEST(Funcionarios, DemitirPropoeHojeECancelarRestaura)
{
    if (!TServidorTeste::Disponivel())
        return;
    TFunc T;
    ASSERT_NE(T.Lista(), nullptr);
    // 1302 is active and so already in the list as it opens; no filter has to be cleared first.
    T.Foca(QStringLiteral("CODFUNCIONARIO"), QStringLiteral("1302"));
    EXPECT_TRUE(ComJanela<TFFUNC_Funcionario_CadastroDemissao>([&] { T.Lista()->acDemitir->trigger(); },
                                                               [&](TFFUNC_Funcionario_CadastroDemissao &D) {
                                                                   EXPECT_EQ(D.windowTitle(), QStringLiteral("Demissão de Funcionário"));
                                                                   EXPECT_EQ(D.edDtDemissao->Data(), QDate::currentDate());
                                                                   // Opening the dismissal form already puts 92 into
                                                                   // the module's current record, before anything is
                                                                   // saved. Leaving without saving therefore has to
                                                                   // undo it, which is checked twice below: in the
                                                                   // table and in the module.
                                                                   EXPECT_EQ(T.Modulo()->SituacaoAtual(), 92);
                                                                   // Leaving asks whether to save: no.
                                                                   T.Roteiro.Responde(mrNo);
                                                                   D.acCancelar->trigger();
                                                               }));
    // In SQL a null joined with || makes the whole result null, so the empty date is turned into a
    // dash. "90|-" then proves both that the situation is unchanged and that no date was stored.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT conssituacao || '|' || coalesce(dtdemissao::text, '-') FROM gxr.rhu_funcionario"
                                    " WHERE codfuncionario = 1302")),
              QStringLiteral("90|-"));
    T.Foca(QStringLiteral("CODFUNCIONARIO"), QStringLiteral("1302"));
    EXPECT_EQ(T.Modulo()->SituacaoAtual(), 90);
    // Confirmed with another date: dismissed on it.
    EXPECT_TRUE(ComJanela<TFFUNC_Funcionario_CadastroDemissao>([&] { T.Lista()->acDemitir->trigger(); },
                                                               [&](TFFUNC_Funcionario_CadastroDemissao &D) {
                                                                   // Replaces the proposed date of today, so the stored
                                                                   // 2026-12-31 can only have come from the field as
                                                                   // typed.
                                                                   D.edDtDemissao->SetData(QDate(2026, 12, 31));
                                                                   Foto(D, "funcionarios_demissao");
                                                                   D.acGravar->trigger();
                                                               }));
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT conssituacao || '|' || to_char(dtdemissao, 'YYYY-MM-DD') FROM gxr.rhu_funcionario"
                                    " WHERE codfuncionario = 1302")),
              QStringLiteral("92|2026-12-31"));
}

TEST(Funcionarios, NovoPeloCPFLigaPessoaCadastradaEEmpresaZeroNaoGrava)
{
    if (!TServidorTeste::Disponivel())
        return;
    TFunc T;
    ASSERT_NE(T.Lista(), nullptr);
    // Gives person 21 the address he is expected to bring along when his CPF links him. The single
    // address counted in the form and the 01401-000 in the final query both depend on this call.
    T.Psql(QStringLiteral("CALL pkgpessoa.cadpessoaendereco('I', NULL, 21, NULL, 21, 1, '12', NULL, NULL, 'RUA DAS ACÁCIAS',"
                          " 'JARDINS', 'São Paulo', 'SP', '01401-000', NULL, NULL, 0, 0)"));
    EXPECT_TRUE(ComJanela<TFFUNC_Funcionario_Cadastro>([&] { T.pForm->ActionNovo->trigger(); }, [&](TFFUNC_Funcionario_Cadastro &F) {
        TdmFUNC_Funcionario &M = *T.Modulo();
        // A record not yet stored shows -1 as its code. The same value stands for a person who is
        // still to be created, in the test with the lists.
        EXPECT_EQ(F.edCodFuncionario->text(), QStringLiteral("-1"));
        // The company starts at 0, which is what makes the first save below fail. The contract
        // regime starts at 49 and is never touched by the test, so the CLT in the final query
        // comes from this default.
        EXPECT_EQ(M.QPesquisa->FieldByName(QStringLiteral("CODEMPRESA")).AsInteger(), 0);
        EXPECT_EQ(M.QPesquisa->FieldByName(QStringLiteral("CONSREGIMECONTRATACAO")).AsInteger(), 49);
        EXPECT_FALSE(F.edNome->isEnabled());
        // An invalid CPF: the warning, nothing else changes.
        F.edCPF->setText(QStringLiteral("123.456.789-00"));
        F.btnValidarCPF->click();
        EXPECT_EQ(T.Ultima(), QStringLiteral("Informar um CPF válido para o funcionário."));
        // After a refused CPF the field and its button stay open for another try, while the name
        // remains locked.
        EXPECT_TRUE(F.edCPF->isEnabled());
        EXPECT_FALSE(F.edNome->isEnabled());
        EXPECT_TRUE(F.btnValidarCPF->isVisibleTo(&F));
        // A registered person's CPF links him with his own addresses.
        F.edCPF->setText(QStringLiteral("390.533.447-05"));
        F.btnValidarCPF->click();
        EXPECT_FALSE(F.edCPF->isEnabled());
        EXPECT_FALSE(F.btnValidarCPF->isVisibleTo(&F));
        EXPECT_TRUE(F.edNome->isEnabled());
        // The link is made by code: the new employee now points to person 21 and the name shown is
        // the registered one. PreencheDados does not write the name, so it is this one that gets
        // saved.
        EXPECT_EQ(M.QPesquisa->FieldByName(QStringLiteral("CODPESSOA")).AsInteger(), 21);
        EXPECT_EQ(F.edNome->text(), QStringLiteral("JOSÉ CARLOS PEREIRA"));
        // Inside a lambda a failed ASSERT leaves just the lambda; the checks after ComJanela still
        // run and will probably fail as well.
        ASSERT_TRUE(M.FoEndereco);
        EXPECT_EQ(M.FoEndereco->QPesquisa->RecordCount(), 1);
        PreencheDados(F, 880);
        // Company 0 stops the save.
        F.ActionGravar->trigger();
        // A refused save leaves the form open with what was typed, so the company can be filled in
        // and the save repeated.
        EXPECT_TRUE(F.isVisible());
        EXPECT_EQ(T.Psql(QStringLiteral("SELECT count(*) FROM gxr.rhu_funcionario WHERE registro = 880")), QStringLiteral("0"));
        // The company is the one field changed between the two saves, which ties the refusal to
        // it.
        F.edEmpresa->SetEditValue(1);
        F.resize(1000, 760);
        Foto(F, "funcionarios_cadastro_novo");
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    // concat_ws leaves out null values together with their separator, so a column that was not
    // stored shortens the string instead of leaving an empty place between two bars.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT concat_ws('|', f.codpessoa, f.v_nome, f.v_re, f.v_funcao, f.salario, f.v_banco,"
                                    " f.regimecontratacao, f.end_cep) FROM gxr.vw_rhu_funcionario f WHERE f.registro = 880")),
              QStringLiteral("21|JOSÉ CARLOS PEREIRA|000880|Vigilante|2380.55|ITAÚ|CLT|01401-000"));
}

TEST(Funcionarios, NovoComListasEDependentesNumaSoGravacao)
{
    if (!TServidorTeste::Disponivel())
        return;
    TFunc T;
    ASSERT_NE(T.Lista(), nullptr);
    // The CPF is stored with its punctuation: the queries below look for glb_pessoa.documento by
    // this same formatted text.
    const QString LsCPF = QStringLiteral("475.970.061-79");
    EXPECT_TRUE(ComJanela<TFFUNC_Funcionario_Cadastro>([&] { T.pForm->ActionNovo->trigger(); }, [&](TFFUNC_Funcionario_Cadastro &F) {
        TdmFUNC_Funcionario &M = *T.Modulo();
        // Nobody's CPF: the person is created by the save.
        F.edCPF->setText(LsCPF);
        F.btnValidarCPF->click();
        EXPECT_EQ(M.QPesquisa->FieldByName(QStringLiteral("CODPESSOA")).AsInteger(), -1);
        // Unlike the linked person in the test before, this one has no registered name to bring,
        // so it has to be typed.
        F.edNome->setText(QStringLiteral("JOANA RIBEIRO DIAS"));
        PreencheDados(F, 881);
        F.edEmpresa->SetEditValue(1);
        M.FoEndereco->Adicionar(QStringLiteral("RUA UM"), QStringLiteral("1"), QString(), QStringLiteral("CENTRO"),
                                QStringLiteral("SP"), QStringLiteral("São Paulo"), QStringLiteral("01001-000"));
        M.FoEndereco->Adicionar(QStringLiteral("RUA DOIS"), QStringLiteral("2"), QString(), QStringLiteral("CENTRO"),
                                QStringLiteral("SP"), QStringLiteral("São Paulo"), QStringLiteral("01002-000"));
        // A reference to the module's own dataset, so the count taken after the refused save is of
        // the very rows edited here.
        TkvOracleDataSet &LEnderecos = *M.FoEndereco->QPesquisa;
        // Moves to RUA DOIS, the address added last. Item 2 places it after RUA UM, and the final
        // query orders the addresses by item, which gives "RUA UM,RUA DOIS".
        LEnderecos.Last();
        LEnderecos.Edit();
        LEnderecos.FieldByName(QStringLiteral("ITEM")).SetValue(2);
        LEnderecos.FieldByName(QStringLiteral("V_CONSPADRAO")).SetValue(0);
        LEnderecos.Post();
        // Reads back as 988887777: v_telefone carries neither the hyphen nor the area code.
        M.FoTelefone->Adicionar(QStringLiteral("11"), QStringLiteral("98888-7777"), QString());
        // Type 5 is the document that the employee view returns as v_rg, checked in the final
        // string.
        M.FoDocumento->Adicionar(QStringLiteral("33.444.555-6"), 5, QVariant(), QVariant(), QDateTime(QDate(2012, 3, 4), QTime()));
        IncluiDependente(F, QString(), QStringLiteral("PEDRO RIBEIRO"), 110);
        // The cache is left standing on the dependant posted last. The two edits below do not move
        // it, so both act on Beatriz; adding another dependant after her would redirect them.
        IncluiDependente(F, QStringLiteral("714.378.910-04"), QStringLiteral("BEATRIZ SOUZA"), 110);
        // Beatriz's CPF is a registered person's: she is linked, her name as registered.
        EXPECT_EQ(M.QDependente->FieldByName(QStringLiteral("CODPESSOA")).AsInteger(), 1307);
        ASSERT_EQ(M.QDependente->RecordCount(), 2);
        // The server refuses a dependant without kinship: nothing is stored, every list keeps its rows.
        M.QDependente->Edit();
        // A null kinship is written straight into the dataset, without the dependant's form, so
        // that the refusal comes from the server when the employee is saved.
        M.QDependente->FieldByName(QStringLiteral("CONSPARENTESCO")).SetValue(QVariant());
        M.QDependente->Post();
        F.pcAbas->setCurrentWidget(F.grDependentes);
        F.ActionGravar->trigger();
        EXPECT_TRUE(F.isVisible());
        EXPECT_TRUE(T.Ultima().contains(QStringLiteral("Informe o nome e o grau de parentesco do dependente."))) << T.Mensagem(F);
        // Adds the employees with this register to the persons with this CPF. Counts cannot be
        // negative, so a total of 0 proves that neither was left behind; a person stored without
        // his employee would give 1.
        EXPECT_EQ(T.Psql(QStringLiteral("SELECT (SELECT count(*) FROM gxr.rhu_funcionario WHERE registro = 881) + (SELECT count(*)"
                                        " FROM gxr.glb_pessoa WHERE documento = '%1')").arg(LsCPF)),
                  QStringLiteral("0"));
        // The code is still -1, so the second save starts from a new record just as the first did.
        EXPECT_EQ(F.edCodFuncionario->text(), QStringLiteral("-1"));
        EXPECT_EQ(M.QDependente->RecordCount(), 2);
        EXPECT_EQ(LEnderecos.RecordCount(), 2);
        EXPECT_EQ(M.FoTelefone->QPesquisa->RecordCount(), 1);
        // Corrected, it all goes in together.
        M.QDependente->Edit();
        // Beatriz is still the current row after the refused save. 111 reads back as Cônjuge for
        // her, while Pedro keeps 110, which reads back as Filho(a).
        M.QDependente->FieldByName(QStringLiteral("CONSPARENTESCO")).SetValue(111);
        M.QDependente->Post();
        F.resize(1000, 760);
        Foto(F, "funcionarios_cadastro_dependentes");
        F.pcAbas->setCurrentIndex(1);
        Foto(F, "funcionarios_cadastro_bancarios");
        F.pcAbas->setCurrentIndex(2);
        Foto(F, "funcionarios_cadastro_outros");
        F.ActionGravar->trigger();
        EXPECT_FALSE(F.isVisible()) << T.Mensagem(F);
    }));
    // One string covers the person, the register, both addresses, the phone, the document and the
    // dependants. Addresses are ordered by item and dependants by code, so the comparison does not
    // depend on the order in which the server happens to return rows; an empty list would be null
    // and drop out of the string.
    EXPECT_EQ(T.Psql(QStringLiteral(
                  "SELECT concat_ws('|', p.nome, f.v_re,"
                  " (SELECT string_agg(a.end_logradouro, ',' ORDER BY a.item) FROM gxr.vw_glb_pessoaendereco a WHERE a.codpessoa = p.codpessoa),"
                  " (SELECT string_agg(t.v_telefone, ',') FROM gxr.vw_glb_pessoatelefone t WHERE t.codpessoa = p.codpessoa),"
                  " f.v_rg, (SELECT string_agg(d.v_nome || '/' || d.v_parentesco, ',' ORDER BY d.coddependente)"
                  "          FROM gxr.vw_rhu_dependente d WHERE d.codfuncionario = f.codfuncionario))"
                  " FROM gxr.vw_rhu_funcionario f JOIN gxr.glb_pessoa p ON p.codpessoa = f.codpessoa WHERE p.documento = '%1'")
                  .arg(LsCPF)),
              QStringLiteral("JOANA RIBEIRO DIAS|000881|RUA UM,RUA DOIS|988887777|33.444.555-6|PEDRO RIBEIRO/Filho(a),BEATRIZ SOUZA/Cônjuge"));
}

TEST(Funcionarios, BeneficioInteiroEAfastamentoSoComOCodigo133)
{
    if (!TServidorTeste::Disponivel())
        return;
    TFunc T;
    ASSERT_NE(T.Lista(), nullptr);
    // The grants must be read before the employee's form is opened, because whether a leave can be
    // deleted there depends on menu code 133.
    T.LeAcessos();
    T.TodasSituacoes();
    // 1303 is not active, so he is found only because every situation was listed just before.
    T.Foca(QStringLiteral("CODFUNCIONARIO"), QStringLiteral("1303"));
    EXPECT_TRUE(ComJanela<TFFUNC_Funcionario_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFFUNC_Funcionario_Cadastro &F) {
        TdmFUNC_Funcionario &M = *T.Modulo();
        // A stored employee keeps his CPF; the rest is open.
        EXPECT_FALSE(F.edCPF->isEnabled());
        EXPECT_FALSE(F.btnValidarCPF->isVisibleTo(&F));
        EXPECT_TRUE(F.edNome->isEnabled());
        EXPECT_EQ(M.QAfastamento->RecordCount(), 2);
        EXPECT_TRUE(F.grAfastamentos->acExcluir->isVisible() || F.grAfastamentos->acExcluir->isEnabled());
        // A benefit of 2.7 is stored as 2, at once.
        EXPECT_TRUE(ComJanela<TFFUNC_Funcionario_CadastroBeneficios>([&] { F.grBeneficios->acIncluir->trigger(); },
                                                                     [&](TFFUNC_Funcionario_CadastroBeneficios &B) {
                                                                         B.edProduto->SetEditValue(1301);
                                                                         // Rounding would have stored 3; the expected 2 shows
                                                                         // that the fraction is cut off.
                                                                         B.edQuantidade->setValue(2.7);
                                                                         B.acGravar->trigger();
                                                                     }));
        // Queried while the employee's form is still open and unsaved, so the benefit was stored
        // by its own form and does not wait for the employee's save.
        EXPECT_EQ(T.Psql(QStringLiteral("SELECT quantidade FROM gxr.rhu_funcionarioben WHERE idfuncionario = 1303")), QStringLiteral("2"));
        EXPECT_EQ(M.QBeneficios->RecordCount(), 1);
        // The leave's deletion asks first.
        M.QAfastamento->First();
        T.Roteiro.Responde(mrYes);
        F.grAfastamentos->acExcluir->trigger();
        EXPECT_TRUE(T.Ultima().contains(QStringLiteral("Excluir histórico de afastamento selecionado?")));
        EXPECT_EQ(M.QAfastamento->RecordCount(), 1);
        F.pcAbas->setCurrentWidget(F.grAfastamentos);
        F.resize(1000, 760);
        Foto(F, "funcionarios_cadastro_afastamento");
        // Total columns less the hidden ones: three are shown to the user.
        EXPECT_EQ(F.grAfastamentos->Grade()->header()->count() - F.grAfastamentos->Grade()->header()->hiddenSectionCount(), 3);
    }));
    // ActionGravar is never triggered in this test, so the deletion was stored by the grid's own
    // action. Had it stayed in the cache, string_agg would return two dates separated by a comma.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT string_agg(to_char(dtinicio, 'YYYY-MM-DD'), ',') FROM gxr.rhu_funcionarioafast"
                                    " WHERE idfuncionario = 1303")),
              QStringLiteral("2026-11-20"));
}

TEST(Funcionarios, SemOCodigo133AfastamentoNaoSeExclui)
{
    if (!TServidorTeste::Disponivel())
        return;
    TFunc T;
    ASSERT_NE(T.Lista(), nullptr);
    // Has to come before LeAcessos: that call reads the grants, and a row deleted after it would
    // still count.
    T.Psql(QStringLiteral("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 133"));
    T.LeAcessos();
    T.TodasSituacoes();
    T.Foca(QStringLiteral("CODFUNCIONARIO"), QStringLiteral("1303"));
    EXPECT_TRUE(ComJanela<TFFUNC_Funcionario_Cadastro>([&] { T.pForm->ActionAlterar->trigger(); }, [&](TFFUNC_Funcionario_Cadastro &F) {
        EXPECT_EQ(T.Modulo()->QAfastamento->RecordCount(), 2);
        // Both properties are checked because they protect different ways in: a hidden action
        // offers nothing to click, and a disabled QAction does nothing when triggered from code.
        // The leaves themselves are still listed, as the count above shows.
        EXPECT_FALSE(F.grAfastamentos->acExcluir->isVisible());
        EXPECT_FALSE(F.grAfastamentos->acExcluir->isEnabled());
    }));
}

TEST(Funcionarios, ImportarTresLinhasUmaComFuncaoDesconhecida)
{
    if (!TServidorTeste::Disponivel())
        return;
    TFunc T;
    ASSERT_NE(T.Lista(), nullptr);
    T.Lista()->acImportar->trigger();
    // The import window stays open after the trigger returns, so it is looked for among the
    // visible top-level windows instead of through ComJanela. The QPointer turns null by itself if
    // the window is destroyed.
    QPointer<T_FormImporta> LpImporta;
    for (QWidget *LpJanela : QApplication::topLevelWidgets())
        if (auto *LpWizard = qobject_cast<T_FormImporta *>(LpJanela); LpWizard && LpWizard->isVisible())
            LpImporta = LpWizard;
    ASSERT_FALSE(LpImporta.isNull());
    // GXR_SOURCE_DIR is joined to the path as adjacent string literals, so it must itself be a
    // quoted literal. The fixture is then found whatever the working directory.
    LpImporta->edCaminho->setText(QStringLiteral(GXR_SOURCE_DIR "/tests/fixtures/planilhas/funcionarios.xlsx"));
    // The buttons follow the wizard's order: connect to the spreadsheet, show its rows, then
    // process them. The totals are read straight after the last click, so the processing has to
    // finish within it.
    QTest::mouseClick(LpImporta->btConectar, Qt::LeftButton);
    QTest::mouseClick(LpImporta->btMostrar, Qt::LeftButton);
    // Ticked before processing, so the line with the unknown function is counted and logged while
    // the other two still go in: 2 processed plus 1 error make the three lines.
    LpImporta->cbIgnorarErros->setChecked(true);
    QTest::mouseClick(LpImporta->btProcessar, Qt::LeftButton);
    EXPECT_EQ(LpImporta->edProcessados->text(), QStringLiteral("2"));
    EXPECT_EQ(LpImporta->edErros->text(), QStringLiteral("1"));
    EXPECT_TRUE(LpImporta->memoLog->toPlainText().contains(QStringLiteral("Função \"Astronauta\" não encontrada.")))
        << LpImporta->memoLog->toPlainText().toStdString();
    // The range spans three registers but just 301 and 302 come back, so the refused line left no
    // employee behind. The bank is replaced by a dash when null, because concat_ws would otherwise
    // drop its place; Paulo shows that case.
    EXPECT_EQ(T.Psql(QStringLiteral("SELECT string_agg(concat_ws('/', v_re, v_nome, v_apelido, v_funcao, salario, v_sexo,"
                                    " coalesce(v_banco, '-')), ' | ' ORDER BY registro) FROM gxr.vw_rhu_funcionario"
                                    " WHERE registro BETWEEN 301 AND 303")),
              QStringLiteral("000301/JOANA RIBEIRO DIAS/JOANA/Vigilante/2380.50/Feminino/ITAÚ | "
                             "000302/PAULO HENRIQUE MATOS/PAULO/Auxiliar de limpeza/1612.00/Masculino/-"));
    LpImporta->close();
    // processEvents does not deliver deletions posted with deleteLater at the same event loop
    // level, so they are sent explicitly. The list is read after that, with the closed wizard out
    // of the way.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(T.Coluna(QStringLiteral("CODFUNCIONARIO")).size() >= 6);
}

}  // namespace
