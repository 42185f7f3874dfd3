// The employees' writers over psql: maria (no menu entry) is refused; joão (company 1 only)
// writes his company's employees but neither writes, cancels, reactivates nor reads the
// salary of company 2's; the CPF links or creates the person; the RE is unique per company;
// benefits take whole quantities; a leave is deleted only with its grant; the import row.
#include "BancoPsqlTeste.h"
#include "ImprimeQt.h"

namespace {

// Runs the employee procedures of the database as different users and compares what they print, or
// the text of their refusal, with what is expected. Cad builds one anonymous block around
// funcionariocad, and ComoAviso runs it as a given user and returns the codes it announced.
// Statements that need no such block go through the inherited Como, while Super arranges and reads
// rows past the users' restrictions. Every test counts on starting data that no other test has
// changed: 1301 is cancelled by one test and has to be active again when the next one begins.
class TFuncionariosServidor : public TBancoPsqlTeste {
protected:
    // FUNCIONARIOCAD with the values that matter here; prints the employee's and person's codes.
    static QString Cad(const char *psAcao, const QString &psCodigo, int piEmpresa, int piRE, const QString &psCPF,
                       const QString &psNome, const QString &psPessoa = QStringLiteral("-1"))
    {
        // The first arg call fills %1 to %3 in one pass, each integer then takes the lowest marker
        // left (%4, then %5), and the last call fills %6 and %7, so name comes before CPF there.
        // The '%|%' of the RAISE has no digit after its percent signs and reaches the server as it
        // is. f and p are variables because the procedure hands both codes back through them.
        return QStringLiteral("DO $$ DECLARE f numeric := %1; p numeric := %2; BEGIN CALL pkgrhu.funcionariocad('%3', f, %4, %5,"
                              " '2026-01-05', p, 90, '%6', 'APELIDO', NULL, '%7', NULL, NULL, '1990-04-01', NULL, NULL, NULL, 903,"
                              " NULL, 1612.00, 40, 1, '1234', '5', '99881', '2', 1901, NULL, 'MÃE', NULL, NULL, NULL, 49, NULL,"
                              " NULL, 'N'); RAISE NOTICE '%|%', f, p; END $$")
            .arg(psCodigo, psPessoa, QLatin1String(psAcao))
            .arg(piEmpresa)
            .arg(piRE)
            .arg(psNome, psCPF);
    }
    // The NOTICE the block raised ("employee|person"), or the refusal.
    QString ComoAviso(const char *psPapel, const QString &psSQL)
    {
        // psql's exit code tells the two outcomes apart, and both texts are taken from sErro,
        // where notices arrive as well as errors.
        const auto LResultado = FpBanco->PsqlComo(QLatin1String(psPapel), psSQL);
        // Takes the first line after the tag and drops its first word, so the output must carry a
        // prefix word there, such as an error code. Without one, the message would lose its own
        // first word. The "ERRO " put in front is what the tests look for to recognise a refusal.
        if (LResultado.iCodigo != 0)
            return QStringLiteral("ERRO ")
                   + LResultado.sErro.section(QStringLiteral("ERROR:  "), 1).section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(' '), 1);
        // Cut in the same way: a line "NOTICE:  00000: 1310|21" comes back as "1310|21".
        return LResultado.sErro.section(QStringLiteral("NOTICE:  "), 1).section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(' '), 1);
    }
};

// Each writer is called with an existing kind of target, and the whole message is compared, so the
// refusal has to come from the module check and not from some other rule.
TEST_F(TFuncionariosServidor, MariaNaoChamaNenhumEscritor)
{
    // The DO block is two adjacent literals that the compiler joins, so the array holds six
    // statements. It is a block because caddependente needs variables for the values it returns.
    const char *LaChamadas[] = {
        "CALL pkgrhu.funcionariocancelar(1301)",
        "CALL pkgrhu.funcionarioreativar(1303)",
        "CALL pkgrhu.funcionariobencad('I', 0, 1301, 1300, 1)",
        "CALL pkgrhu.funcionarioafastdel(1303, '2025-06-02', '2025-06-20')",
        "SELECT pkgrhu.funcionariosalariomes(1301)",
        "DO $$ DECLARE r text; d numeric := -1; p numeric := -1; BEGIN CALL pkgrhu.caddependente('I', r, d, p, NULL, 'X',"
        " 'X', 101, NULL, '2020-01-01', 1301, 110, NULL, NULL, NULL, NULL, NULL, NULL); END $$",
    };
    // The statement is added to the failure text, since the expected message is the same for all
    // six.
    for (const char *LsChamada : LaChamadas)
        EXPECT_EQ(Como("maria", QLatin1String(LsChamada)),
                  QStringLiteral("ERRO Operação permitida somente a quem tem acesso ao módulo \"Funcionários\"."))
            << LsChamada;
    // Cad goes through ComoAviso, so only the prefix is checked here. Had the call passed, the
    // text would be a pair of codes instead.
    EXPECT_TRUE(ComoAviso("maria", Cad("I", QStringLiteral("-1"), 1, 900, QString(), QStringLiteral("X"))).startsWith("ERRO "));
    // Read through Super, because a count made as maria would be zero even if a row had been
    // written.
    EXPECT_EQ(Super(QStringLiteral("SELECT count(*) FROM gxr.rhu_funcionario WHERE registro = 900 OR conssituacao = 93")),
              QStringLiteral("0"));
    // maria sees no employee at all, nor his salary.
    EXPECT_EQ(Como("maria", QStringLiteral("SELECT count(*) FROM gxr.vw_rhu_funcionario")), QStringLiteral("0"));
}

// The company check has to cover three routes: the company the row belongs to, the company a
// change would move it to, and the company given for a new row.
TEST_F(TFuncionariosServidor, OutraEmpresaNaoSeEscreveNemSeLe)
{
    // The number in brackets is the company that was refused. The calls compared with this text
    // pass only the employee's code, so the 2 has to be looked up from his row.
    const QString LsEmpresa = QStringLiteral("ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2).");
    // 1305 belongs to company 2: no change, no cancel, no reactivation, no salary, no benefit.
    EXPECT_EQ(ComoAviso("joao", Cad("U", QStringLiteral("1305"), 2, 101, QString(), QStringLiteral("FERNANDA"))),
              QStringLiteral("ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2)."));
    // Nor moved into company 2, nor created there.
    EXPECT_TRUE(ComoAviso("joao", Cad("U", QStringLiteral("1301"), 2, 101, QString(), QStringLiteral("ANA PAULA SOUZA")))
                    .contains(QStringLiteral("(empresa 2)")));
    // A new row has no earlier company to check, so here the refusal can rest only on the company
    // passed in.
    EXPECT_TRUE(ComoAviso("joao", Cad("I", QStringLiteral("-1"), 2, 555, QString(), QStringLiteral("NOVO")))
                    .contains(QStringLiteral("(empresa 2)")));
    for (const char *LsChamada : {"CALL pkgrhu.funcionariocancelar(1305)", "CALL pkgrhu.funcionarioreativar(1305)",
                                  "SELECT pkgrhu.funcionariosalariomes(1305)",
                                  "CALL pkgrhu.funcionariobencad('I', 0, 1305, 1300, 1)"})
        EXPECT_EQ(Como("joao", QLatin1String(LsChamada)), LsEmpresa) << LsChamada;
    // An aggregate over no rows still returns one row, hence "0/0" and not an empty text. A view
    // that listed the employees and merely blanked the salary would give a first number above
    // zero.
    EXPECT_EQ(Como("joao", QStringLiteral("SELECT count(*) || '/' || count(salario) FROM gxr.vw_rhu_funcionario WHERE codempresa = 2")),
              QStringLiteral("0/0"));
    // The employee's column is codfuncionario in the dependant and photo views and idfuncionario
    // in the other two, so the name is chosen from the view's own name.
    for (const char *LsVisao : {"vw_rhu_dependente", "vw_rhu_funcionarioben", "vw_rhu_funcionarioafast", "vw_rhu_funcionariofoto"})
        EXPECT_EQ(Como("joao", QStringLiteral("SELECT count(*) FROM gxr.%1 WHERE %2 = 1305")
                                   .arg(QLatin1String(LsVisao),
                                        QLatin1String(QByteArray(LsVisao).contains("dependente") || QByteArray(LsVisao).contains("foto")
                                                          ? "codfuncionario"
                                                          : "idfuncionario"))),
                  QStringLiteral("0"))
            << LsVisao;
    // The table itself is closed to him, which leaves the views as his way to read. Only the first
    // four letters are compared because the rest is the server's own permission message.
    EXPECT_EQ(Como("joao", QStringLiteral("SELECT count(*) FROM gxr.rhu_funcionario")).left(4), QStringLiteral("ERRO"));
    // After all the refused calls 1305 still has his status, salary and company. concat_ws skips
    // nulls, so a column that had been emptied would shorten the text and fail too.
    EXPECT_EQ(Super(QStringLiteral("SELECT concat_ws('|', conssituacao, salario, codempresa) FROM gxr.rhu_funcionario WHERE codfuncionario = 1305")),
              QStringLiteral("90|2380.00|2"));
    // The refused move left 1301 in company 1.
    EXPECT_EQ(Super(QStringLiteral("SELECT codempresa FROM gxr.rhu_funcionario WHERE codfuncionario = 1301")), QStringLiteral("1"));
    // His own company's employee: the monthly salary of an hourly worker is 220 hours.
    EXPECT_EQ(Como("joao", QStringLiteral("SELECT pkgrhu.funcionariosalariomes(1304)")), QStringLiteral("2310.00"));
}

// The steps build on each other: 1301 must still be active for the duplicate RE case, and is
// cancelled only afterwards.
TEST_F(TFuncionariosServidor, CPFLigaOuCriaAPessoaEOREEhUnicoNaEmpresa)
{
    // A registered person's CPF links him (his code comes back, his name follows the form).
    EXPECT_EQ(ComoAviso("joao", Cad("I", QStringLiteral("-1"), 1, 510, QStringLiteral("390.533.447-05"),
                                    QStringLiteral("José Carlos Pereira"), QStringLiteral("21"))),
              Super(QStringLiteral("SELECT last_value + 1 FROM gxr.seq_rhu_funcionario")) + QStringLiteral("|21"));
    // A CPF of nobody creates the person, whose code comes back.
    const QString LsNovo = ComoAviso("joao", Cad("I", QStringLiteral("-1"), 1, 511, QStringLiteral("743.563.947-80"),
                                                 QStringLiteral("Nova Pessoa")));
    // Stops the test here, because the next query splits this text into two codes and a refusal
    // would put words into its SQL.
    ASSERT_FALSE(LsNovo.startsWith("ERRO")) << LsNovo.toStdString();
    // The part before the bar is the employee and the part after it the person, and the join also
    // requires that the two belong together. The name typed as "Nova Pessoa" is stored in
    // capitals, and RE 511 is shown padded to six digits, 000511.
    EXPECT_EQ(Super(QStringLiteral("SELECT concat_ws('|', p.nome, p.documento, f.v_re, f.v_nome, f.v_cpfcompleto, f.regimecontratacao)"
                                   " FROM gxr.vw_rhu_funcionario f JOIN gxr.glb_pessoa p ON p.codpessoa = f.codpessoa"
                                   " WHERE f.codfuncionario = %1 AND p.codpessoa = %2")
                        .arg(LsNovo.section('|', 0, 0), LsNovo.section('|', 1, 1))),
              QStringLiteral("NOVA PESSOA|743.563.947-80|000511|NOVA PESSOA|743.563.947-80|CLT"));
    // Each row breaks one rule. 101 is the RE of the still active 1301; the CPF's check digits
    // should be 09 for 123.456.789, not 00; and company 0 counts as not given, so the answer asks
    // for a company instead of refusing access to it.
    const struct {
        int iEmpresa, iRE;
        const char *sCPF, *sEsperado;
    } LaCasos[] = {
        {1, 101, "", "ERRO Já existe um funcionário com o RE 000101 nesta empresa."},
        {1, 600, "123.456.789-00", "ERRO CPF inválido: 123.456.789-00."},
        {0, 601, "", "ERRO Informe a empresa do funcionário."},
    };
    // The expected texts have accents in UTF-8, hence fromUtf8; QLatin1String would turn each
    // accented letter into two characters. The CPFs are plain ASCII.
    for (const auto &C : LaCasos)
        EXPECT_EQ(ComoAviso("joao", Cad("I", QStringLiteral("-1"), C.iEmpresa, C.iRE, QLatin1String(C.sCPF), QStringLiteral("X"))),
                  QString::fromUtf8(C.sEsperado));
    // Another company may repeat the RE (the administrator writes there), and so may a cancelled one.
    EXPECT_FALSE(ComoAviso("admin", Cad("I", QStringLiteral("-1"), 2, 102, QString(), QStringLiteral("OUTRA"))).startsWith("ERRO"));
    // This frees RE 101, which the first case above was refused, and the insert that follows takes
    // it. The empty text means the call went through.
    EXPECT_EQ(Como("joao", QStringLiteral("CALL pkgrhu.funcionariocancelar(1301)")), QString());
    EXPECT_FALSE(ComoAviso("joao", Cad("I", QStringLiteral("-1"), 1, 101, QString(), QStringLiteral("SUCESSOR"))).startsWith("ERRO"));
}

// Each refusal is paired with a call that passes, which shows that the rule depends on the row's
// state or the user's grant and not on the call itself.
TEST_F(TFuncionariosServidor, SituacaoBeneficioEAfastamento)
{
    // Cancel only an active one; reactivate any other.
    EXPECT_EQ(Como("joao", QStringLiteral("CALL pkgrhu.funcionariocancelar(1304)")),
              QStringLiteral("ERRO Somente o registro de um funcionário ativo pode ser cancelado."));
    // 1301 is active in the starting data, so there is nothing to reactivate.
    EXPECT_EQ(Como("joao", QStringLiteral("CALL pkgrhu.funcionarioreativar(1301)")), QStringLiteral("ERRO O funcionário já está ativo."));
    EXPECT_EQ(Como("joao", QStringLiteral("CALL pkgrhu.funcionarioreativar(1304)")), QString());
    // Reactivation also clears the dismissal date. The coalesce is needed because joining a null
    // with || would make the whole result null.
    EXPECT_EQ(Super(QStringLiteral("SELECT conssituacao || '|' || coalesce(dtdemissao::text, '-') FROM gxr.rhu_funcionario WHERE codfuncionario = 1304")),
              QStringLiteral("90|-"));
    // A quantity with decimals is stored whole; a product outside the benefits line is refused.
    EXPECT_EQ(Como("joao", QStringLiteral("CALL pkgrhu.funcionariobencad('I', 0, 1302, 1301, 2.7)")), QString());
    // 2.7 is cut to 2, not rounded to 3, and the total follows the stored quantity: 2 x 32.50 =
    // 65.00, where 2.7 would have given 87.75.
    EXPECT_EQ(Super(QStringLiteral("SELECT quantidade || '|' || custototal FROM gxr.vw_rhu_funcionarioben WHERE idfuncionario = 1302 AND idproduto = 1301")),
              QStringLiteral("2|65.00"));
    EXPECT_EQ(Como("joao", QStringLiteral("CALL pkgrhu.funcionariobencad('I', 0, 1302, 11, 1)")),
              QStringLiteral("ERRO O produto 11 não é um benefício."));
    // The leave's deletion needs menu code 133: taken from joão's group, refused.
    Super(QStringLiteral("DELETE FROM gxr.glb_menuusuario WHERE codmenu = 133 AND codusuario = 11"));
    // The leave is named by its employee and both its dates. The same call passes below once the
    // grant is back, so the missing grant is the only cause of this refusal.
    EXPECT_EQ(Como("joao", QStringLiteral("CALL pkgrhu.funcionarioafastdel(1303, '2026-11-20', '2027-01-18')")),
              QStringLiteral("ERRO Excluir histórico de afastamento é permitido somente a quem tem acesso a ele."));
    Super(QStringLiteral("INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (133, 11)"));
    EXPECT_EQ(Como("joao", QStringLiteral("CALL pkgrhu.funcionarioafastdel(1303, '2026-11-20', '2027-01-18')")), QString());
    // The record shows the leave that is left as the last one.
    EXPECT_EQ(Super(QStringLiteral("SELECT to_char(afast_dtinicio, 'YYYY-MM-DD') || '|' || to_char(afast_dttermino, 'YYYY-MM-DD')"
                                   " FROM gxr.rhu_funcionario WHERE codfuncionario = 1303")),
              QStringLiteral("2025-06-02|2025-06-20"));
}

// An import row carries names and formatted numbers where the form sends codes, and each row is
// one call that stands or falls alone.
TEST_F(TFuncionariosServidor, ImportacaoLigaPorREETraduzNomes)
{
    // Only the RE, CPF, function and CNPJ vary; the company is found through the CNPJ. All three
    // texts are read as Latin-1, so an accented function name passed here would be garbled.
    auto Linha = [](int piRE, const char *psCPF, const char *psFuncao, const char *psCNPJ) {
        return QStringLiteral("CALL pkgrhu.funcionarioimporta(NULL, '%1', 'Linha Importada', NULL, 'F', '%2', '2026-03-01',"
                              " '%3', 2000, 'Horista', 'SP', NULL, '1991-02-03', 'Superior', 'Solteira', NULL, 'MÃE', '237',"
                              " '1234-5', '998', '7', 'Conta poupança', 'Rua das Flores', '10', NULL, 'Centro', '01001-000',"
                              " 'São Paulo', 'SP', '(11) 3333-4444', '12.345.678-9', '2010-01-01', NULL, NULL, NULL, NULL,"
                              " '%4', NULL, NULL, 'Temporário', '77', NULL, NULL)")
            .arg(QLatin1String(psCPF))
            .arg(piRE)
            .arg(QLatin1String(psFuncao), QLatin1String(psCNPJ));
    };
    EXPECT_EQ(Como("joao", Linha(777, "475.970.061-79", "Vigilante", "11.222.333/0001-81")), QString());
    // Reads back what was translated: 'F' becomes Feminino, '1234-5' is split into branch 1234 and
    // digit 5, and the telephone keeps only its digits, while the 12.345.678-9 document keeps its
    // punctuation.
    EXPECT_EQ(Super(QStringLiteral("SELECT concat_ws('|', v_nome, v_re, v_funcao, v_tpsalario, v_sexo, v_banco, agencianumero,"
                                   " agenciadigito, v_tipoconta, regimecontratacao, idfolha, v_rg, v_telefone, v_instrucao)"
                                   " FROM gxr.vw_rhu_funcionario WHERE registro = 777")),
              QStringLiteral("LINHA IMPORTADA|000777|Vigilante|Horista|Feminino|BRADESCO|1234|5|Conta poupança|Temporário|77|"
                             "12.345.678-9|1133334444|Superior"));
    // The same RE again updates him; another CPF under it is that row's error.
    EXPECT_EQ(Como("joao", Linha(777, "475.970.061-79", "Vigilante noturno", "11.222.333/0001-81")), QString());
    // A count of 1 shows that the second import changed the row instead of adding one, and 902 is
    // the code found for "Vigilante noturno".
    EXPECT_EQ(Super(QStringLiteral("SELECT count(*) || '|' || max(codfuncao) FROM gxr.rhu_funcionario WHERE registro = 777")),
              QStringLiteral("1|902"));
    // Each row fails for one reason: a CPF that differs from the one under RE 777, an unknown
    // function, a CNPJ that belongs to company 2, and a CNPJ of no company.
    const struct {
        int iRE;
        const char *sCPF, *sFuncao, *sCNPJ, *sErro;
    } LaErros[] = {
        {777, "743.563.947-80", "Vigilante", "11.222.333/0001-81", "ERRO O RE 000777 pertence a um funcionário de outro CPF."},
        {778, "743.563.947-80", "Astronauta", "11.222.333/0001-81", "ERRO Função \"Astronauta\" não encontrada."},
        {779, "743.563.947-80", "Vigilante", "11.444.777/0001-61", "ERRO Operação permitida somente nas empresas liberadas ao usuário (empresa 2)."},
        {780, "743.563.947-80", "Vigilante", "99.999.999/0001-99", "ERRO Empresa de CNPJ \"99.999.999/0001-99\" não encontrada."},
    };
    // The RE identifies the failing case in the output.
    for (const auto &E : LaErros)
        EXPECT_EQ(Como("joao", Linha(E.iRE, E.sCPF, E.sFuncao, E.sCNPJ)), QString::fromUtf8(E.sErro)) << E.iRE;
    // A failed row must not leave a person behind, even though this CPF is valid and would create
    // one in a row that passes.
    EXPECT_EQ(Super(QStringLiteral("SELECT count(*) FROM gxr.glb_pessoa WHERE documento = '743.563.947-80'")), QStringLiteral("0"));
}

}  // namespace
