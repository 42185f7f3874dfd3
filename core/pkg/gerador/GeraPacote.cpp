// Turns a package declaration file (pkgxxx.pkg) into its wrapper class: Pkgxxx.h and
// Pkgxxx.cpp with TPkgxxx, one method per member in alphabetical order, and the record
// classes. Usage: gxr_gerapacote <declaration.pkg> <output folder>
//
// Declaration lines ("#" starts a comment; a declaration may continue on the next lines
// until its parentheses close):
//   package PKGGLB
//   record TROWTYPE1 class TRowType1 (CODDICIONARIO n, NOMETABELA t, ...)
//   procedure CADFOLLOWUP(PSACAO t, PICODFOLLOWUP n io, ...)
//   function DIAUTIL(PDDATA d, ...) : boolean
// Names follow the capitalising rule (TPkgglb in Pkgglb.h, Cadfollowup); "class" after the
// package or a record and "method" after a member name one that differs from it:
//   package PKGSFCT_PROCESSA class TPkgsfct_Processa      (unit Pkgsfct_Processa)
//   function CONTROLE_PROXIMONUMERO method Controle_Proximonumero(...) : n
// Types: t text, n number, d date, c CLOB, b BLOB, boolean, rec:NAME (a record declared
// above); "io" marks IN OUT, "o" OUT; "opt" an optional input argument (the database has a
// default for it): only trailing ones, and the method's parameter defaults to "not given",
// which leaves the argument out of the call.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

struct TItem {
    QString sNome;
    QString sTipo;        // t n d c b boolean rec
    QString sRegistro;    // for rec
    QString sDirecao;     // "", "io", "o"
    bool bOpcional = false;
};

struct TRegistro {
    QString sNome;
    QString sClasse;
    QList<TItem> aCampos;
};

struct TMembro {
    QString sNome;
    QString sMetodo;
    bool bFuncao = false;
    QList<TItem> aArgumentos;
    QString sResultado;
};

[[noreturn]] void Falha(const QString &psArquivo, int piLinha, const QString &psTexto)
{
    throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(psArquivo).arg(piLinha).arg(psTexto).toStdString());
}

QString Capitaliza(const QString &psNome)
{
    return psNome.left(1).toUpper() + psNome.mid(1).toLower();
}

const QRegularExpression &Identificador()
{
    static const QRegularExpression LRegex(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return LRegex;
}

QString Enum(const QString &psTipo)
{
    static const QHash<QString, QString> LMapa{
        {QStringLiteral("t"), QStringLiteral("Texto")},    {QStringLiteral("n"), QStringLiteral("Numero")},
        {QStringLiteral("d"), QStringLiteral("Data")},     {QStringLiteral("c"), QStringLiteral("Clob")},
        {QStringLiteral("b"), QStringLiteral("Blob")},     {QStringLiteral("boolean"), QStringLiteral("Booleano")},
        {QStringLiteral("rec"), QStringLiteral("Registro")}, {QString(), QStringLiteral("Nenhum")}};
    return QStringLiteral("TkvTipoPacote::") + LMapa.value(psTipo);
}

class TLeitor {
public:
    QString sPacote;
    QString sClasse;    // TPkgxxx
    QList<TRegistro> aRegistros;
    QList<TMembro> aMembros;

    void Le(const QString &psArquivo)
    {
        QFile LArquivo(psArquivo);
        if (!LArquivo.open(QIODevice::ReadOnly | QIODevice::Text))
            Falha(psArquivo, 0, QStringLiteral("não foi possível ler"));
        FsArquivo = psArquivo;
        QString LsDeclaracao;
        int LiInicio = 0;
        int LiLinha = 0;
        QTextStream LTexto(&LArquivo);
        while (!LTexto.atEnd()) {
            ++LiLinha;
            QString LsLinha = LTexto.readLine();
            LsLinha = LsLinha.left(LsLinha.indexOf(QLatin1Char('#')) < 0 ? LsLinha.size() : LsLinha.indexOf(QLatin1Char('#')))
                          .trimmed();
            if (LsLinha.isEmpty())
                continue;
            if (LsDeclaracao.isEmpty())
                LiInicio = LiLinha;
            LsDeclaracao += (LsDeclaracao.isEmpty() ? QString() : QStringLiteral(" ")) + LsLinha;
            if (LsDeclaracao.count(QLatin1Char('(')) > LsDeclaracao.count(QLatin1Char(')')))
                continue;
            Declaracao(LsDeclaracao, LiInicio);
            LsDeclaracao.clear();
        }
        if (!LsDeclaracao.isEmpty())
            Falha(psArquivo, LiInicio, QStringLiteral("declaração sem \")\""));
        if (sPacote.isEmpty())
            Falha(psArquivo, 0, QStringLiteral("falta a linha \"package\""));
    }

private:
    void Declaracao(const QString &psTexto, int piLinha)
    {
        static const QRegularExpression LPacote(QStringLiteral("^package\\s+(\\w+)(?:\\s+class\\s+(T\\w+))?$"));
        static const QRegularExpression LRegistro(
            QStringLiteral("^record\\s+(\\w+)(?:\\s+class\\s+(\\w+))?\\s*\\((.*)\\)$"));
        static const QRegularExpression LMembro(
            QStringLiteral("^(procedure|function)\\s+(\\w+)(?:\\s+method\\s+(\\w+))?\\s*(?:\\((.*)\\))?\\s*(?::\\s*(\\w+))?$"));
        QRegularExpressionMatch LAchou = LPacote.match(psTexto);
        if (LAchou.hasMatch()) {
            sPacote = LAchou.captured(1).toUpper();
            sClasse = LAchou.captured(2).isEmpty() ? QStringLiteral("T") + Capitaliza(sPacote) : LAchou.captured(2);
            return;
        }
        if (sPacote.isEmpty())
            Falha(FsArquivo, piLinha, QStringLiteral("a primeira declaração deve ser \"package\""));
        LAchou = LRegistro.match(psTexto);
        if (LAchou.hasMatch()) {
            TRegistro LRegistroNovo;
            LRegistroNovo.sNome = LAchou.captured(1).toUpper();
            LRegistroNovo.sClasse = LAchou.captured(2).isEmpty()
                                        ? Capitaliza(sPacote) + QLatin1Char('_') + Capitaliza(LRegistroNovo.sNome)
                                        : LAchou.captured(2);
            LRegistroNovo.aCampos = Itens(LAchou.captured(3), piLinha, false);
            aRegistros.append(LRegistroNovo);
            return;
        }
        LAchou = LMembro.match(psTexto);
        if (!LAchou.hasMatch())
            Falha(FsArquivo, piLinha, QStringLiteral("declaração não reconhecida: ") + psTexto);
        TMembro LMembroNovo;
        LMembroNovo.bFuncao = LAchou.captured(1) == QLatin1String("function");
        LMembroNovo.sNome = LAchou.captured(2).toUpper();
        LMembroNovo.sMetodo = LAchou.captured(3).isEmpty() ? Capitaliza(LMembroNovo.sNome) : LAchou.captured(3);
        LMembroNovo.aArgumentos = Itens(LAchou.captured(4), piLinha, true);
        LMembroNovo.sResultado = LAchou.captured(5);
        if (LMembroNovo.bFuncao != !LMembroNovo.sResultado.isEmpty())
            Falha(FsArquivo, piLinha, QStringLiteral("uma função, e só ela, declara \": resultado\""));
        if (LMembroNovo.bFuncao) {
            if (!QStringList{"t", "n", "d", "c", "b", "boolean"}.contains(LMembroNovo.sResultado))
                Falha(FsArquivo, piLinha, QStringLiteral("tipo de resultado inválido: ") + LMembroNovo.sResultado);
            for (const TItem &LItem : LMembroNovo.aArgumentos)
                if (!LItem.sDirecao.isEmpty())
                    Falha(FsArquivo, piLinha, QStringLiteral("função com argumento de saída: ") + LItem.sNome);
        }
        for (const TMembro &LOutro : aMembros)
            if (LOutro.sNome == LMembroNovo.sNome)
                Falha(FsArquivo, piLinha, QStringLiteral("membro repetido: ") + LMembroNovo.sNome);
        aMembros.append(LMembroNovo);
    }

    QList<TItem> Itens(const QString &psLista, int piLinha, bool pbArgumentos)
    {
        QList<TItem> LaItens;
        if (psLista.trimmed().isEmpty())
            return LaItens;
        for (const QString &LsParte : psLista.split(QLatin1Char(','))) {
            QStringList LslPalavras = LsParte.simplified().split(QLatin1Char(' '));
            TItem LItem;
            if (LslPalavras.size() > 2 && LslPalavras.last() == QLatin1String("opt")) {
                LItem.bOpcional = true;
                LslPalavras.removeLast();
            }
            if (LslPalavras.size() < 2 || LslPalavras.size() > 3 || !Identificador().match(LslPalavras[0]).hasMatch())
                Falha(FsArquivo, piLinha, QStringLiteral("argumento inválido: ") + LsParte.trimmed());
            LItem.sNome = LslPalavras[0].toUpper();
            LItem.sTipo = LslPalavras[1];
            if (LItem.sTipo.startsWith(QLatin1String("rec:"))) {
                LItem.sRegistro = LItem.sTipo.mid(4).toUpper();
                LItem.sTipo = QStringLiteral("rec");
                if (std::none_of(aRegistros.begin(), aRegistros.end(),
                                 [&](const TRegistro &R) { return R.sNome == LItem.sRegistro; }))
                    Falha(FsArquivo, piLinha, QStringLiteral("registro não declarado antes: ") + LItem.sRegistro);
            } else if (!QStringList{"t", "n", "d", "c", "b", "boolean"}.contains(LItem.sTipo)) {
                Falha(FsArquivo, piLinha, QStringLiteral("tipo inválido: ") + LItem.sTipo);
            }
            if (LslPalavras.size() == 3) {
                LItem.sDirecao = LslPalavras[2];
                if (!pbArgumentos || (LItem.sDirecao != QLatin1String("io") && LItem.sDirecao != QLatin1String("o")))
                    Falha(FsArquivo, piLinha, QStringLiteral("direção inválida: ") + LsParte.trimmed());
            }
            if (LItem.bOpcional && (!pbArgumentos || !LItem.sDirecao.isEmpty() || LItem.sTipo == QLatin1String("rec")))
                Falha(FsArquivo, piLinha, QStringLiteral("só um argumento de entrada simples pode ser opcional: ") + LsParte.trimmed());
            if (!LItem.bOpcional && !LaItens.isEmpty() && LaItens.last().bOpcional)
                Falha(FsArquivo, piLinha, QStringLiteral("argumento obrigatório depois de um opcional: ") + LItem.sNome);
            for (const TItem &LOutro : LaItens)
                if (LOutro.sNome == LItem.sNome)
                    Falha(FsArquivo, piLinha, QStringLiteral("nome repetido: ") + LItem.sNome);
            LaItens.append(LItem);
        }
        return LaItens;
    }

    QString FsArquivo;
};

QString ClasseRegistro(const TLeitor &pLeitor, const QString &psNome)
{
    for (const TRegistro &LRegistro : pLeitor.aRegistros)
        if (LRegistro.sNome == psNome)
            return LRegistro.sClasse;
    return QString();
}

void Grava(const QString &psCaminho, const QString &psTexto)
{
    // Unchanged output keeps its time stamp, so nothing that includes it is rebuilt.
    QFile LAntigo(psCaminho);
    if (LAntigo.open(QIODevice::ReadOnly) && QString::fromUtf8(LAntigo.readAll()) == psTexto)
        return;
    LAntigo.close();
    QSaveFile LArquivo(psCaminho);
    if (!LArquivo.open(QIODevice::WriteOnly) || LArquivo.write(psTexto.toUtf8()) < 0 || !LArquivo.commit())
        throw std::runtime_error(QStringLiteral("não foi possível gravar %1").arg(psCaminho).toStdString());
}

void Gera(const TLeitor &pLeitor, const QString &psOrigem, const QString &psPasta)
{
    const QString LsClasse = pLeitor.sClasse;
    const QString LsUnidade = LsClasse.mid(1);
    QList<TMembro> LaMembros = pLeitor.aMembros;
    std::sort(LaMembros.begin(), LaMembros.end(), [](const TMembro &A, const TMembro &B) { return A.sNome < B.sNome; });

    auto LParametros = [&](const TMembro &pMembro) {
        QStringList LslParametros;
        for (const TItem &LItem : pMembro.aArgumentos) {
            const QString LsTipo = LItem.sTipo == QLatin1String("rec") ? ClasseRegistro(pLeitor, LItem.sRegistro)
                                                                       : QStringLiteral("QVariant");
            const bool LbVolta = !LItem.sDirecao.isEmpty();
            LslParametros.append((LbVolta ? QString() : QStringLiteral("const ")) + LsTipo + QStringLiteral(" &") +
                                 Capitaliza(LItem.sNome) + (LItem.bOpcional ? QStringLiteral(" = QVariant()") : QString()));
        }
        return LslParametros.join(QStringLiteral(", "));
    };

    QString LsH;
    QTextStream H(&LsH);
    H << "// Generated from " << QFileInfo(psOrigem).fileName() << " by gxr_gerapacote; do not edit.\n"
      << "#pragma once\n\n#include \"kvPacote.h\"\n\n#include <QVariant>\n\n#include <span>\n\n";
    for (const TRegistro &LRegistro : pLeitor.aRegistros) {
        H << "// Record " << pLeitor.sPacote << "." << LRegistro.sNome << ".\n"
          << "class " << LRegistro.sClasse << " {\npublic:\n";
        for (const TItem &LCampo : LRegistro.aCampos)
            H << "    " << (LCampo.sTipo == QLatin1String("rec") ? ClasseRegistro(pLeitor, LCampo.sRegistro) : "QVariant")
              << " " << Capitaliza(LCampo.sNome) << ";\n";
        H << "\n    void Assign(const " << LRegistro.sClasse << " &Source) { *this = Source; }\n"
          << "    // The fields as one list, as the package call carries a record; a null value\n"
          << "    // clears every field.\n"
          << "    QVariant ParaVariant() const;\n"
          << "    void DeVariant(const QVariant &pvValor);\n"
          << "    static const TkvRegistroPacote &Tipo();\n};\n\n";
    }
    H << "// Wrapper of the database package " << pLeitor.sPacote << ".\n"
      << "class " << LsClasse << " : public TkvPacote {\npublic:\n    using TkvPacote::TkvPacote;\n\n";
    for (const TMembro &LMembro : LaMembros)
        H << "    " << (LMembro.bFuncao ? "QVariant " : "void ") << LMembro.sMetodo << "("
          << LParametros(LMembro) << ");\n";
    H << "\n    // The declarations of the package's members, in alphabetical order.\n"
      << "    static std::span<const TkvMembroPacote> Membros();\n};\n";

    QString LsCpp;
    QTextStream C(&LsCpp);
    C << "// Generated from " << QFileInfo(psOrigem).fileName() << " by gxr_gerapacote; do not edit.\n"
      << "#include \"" << LsUnidade << ".h\"\n\n#include <QVariantList>\n\nnamespace {\n\n";
    auto LItemTabela = [&](const TItem &LItem, bool pbArgumento) {
        QString LsTexto = QStringLiteral("{\"%1\", %2, ").arg(LItem.sNome, Enum(LItem.sTipo));
        if (pbArgumento)
            LsTexto += LItem.sDirecao == QLatin1String("io") ? QStringLiteral("TkvDirecaoPacote::EntradaSaida, ")
                       : LItem.sDirecao == QLatin1String("o") ? QStringLiteral("TkvDirecaoPacote::Saida, ")
                                                              : QStringLiteral("TkvDirecaoPacote::Entrada, ");
        LsTexto += LItem.sTipo == QLatin1String("rec") ? QStringLiteral("&CRegistro%1").arg(LItem.sRegistro)
                                                       : QStringLiteral("nullptr");
        LsTexto += LItem.bOpcional ? QStringLiteral(", true}") : QStringLiteral("}");
        return LsTexto;
    };
    for (const TRegistro &LRegistro : pLeitor.aRegistros) {
        C << "const TkvCampoRegistro CaCampos" << LRegistro.sNome << "[] = {\n";
        for (const TItem &LCampo : LRegistro.aCampos)
            C << "    " << LItemTabela(LCampo, false) << ",\n";
        C << "};\nconst TkvRegistroPacote CRegistro" << LRegistro.sNome << "{\"" << LRegistro.sNome << "\", \""
          << pLeitor.sPacote.toLower() << "." << LRegistro.sNome.toLower() << "\", CaCampos" << LRegistro.sNome
          << "};\n\n";
    }
    for (const TMembro &LMembro : LaMembros) {
        if (LMembro.aArgumentos.isEmpty())
            continue;
        C << "const TkvArgumentoPacote CaArgumentos" << LMembro.sNome << "[] = {\n";
        for (const TItem &LItem : LMembro.aArgumentos)
            C << "    " << LItemTabela(LItem, true) << ",\n";
        C << "};\n";
    }
    C << "\nconst TkvMembroPacote CaMembros[] = {\n";
    for (const TMembro &LMembro : LaMembros)
        C << "    {\"" << pLeitor.sPacote << "\", \"" << LMembro.sNome << "\", " << (LMembro.bFuncao ? "true" : "false")
          << ", " << (LMembro.aArgumentos.isEmpty() ? QStringLiteral("{}") : QStringLiteral("CaArgumentos") + LMembro.sNome)
          << ", " << Enum(LMembro.sResultado) << "},\n";
    C << "};\n\n}  // namespace\n\n";

    for (const TRegistro &LRegistro : pLeitor.aRegistros) {
        const QString &K = LRegistro.sClasse;
        C << "const TkvRegistroPacote &" << K << "::Tipo()\n{\n    return CRegistro" << LRegistro.sNome << ";\n}\n\n"
          << "QVariant " << K << "::ParaVariant() const\n{\n    return QVariantList{";
        QStringList LslCampos;
        for (const TItem &LCampo : LRegistro.aCampos)
            LslCampos.append(Capitaliza(LCampo.sNome) +
                             (LCampo.sTipo == QLatin1String("rec") ? QStringLiteral(".ParaVariant()") : QString()));
        C << LslCampos.join(QStringLiteral(", ")) << "};\n}\n\n"
          << "void " << K << "::DeVariant(const QVariant &pvValor)\n{\n"
          << "    const QVariantList LaCampos = pvValor.toList();\n"
          << "    auto LCampo = [&LaCampos](qsizetype piI) { return piI < LaCampos.size() ? LaCampos[piI] : QVariant(); };\n";
        for (qsizetype LiI = 0; LiI < LRegistro.aCampos.size(); ++LiI) {
            const TItem &LCampo = LRegistro.aCampos[LiI];
            if (LCampo.sTipo == QLatin1String("rec"))
                C << "    " << Capitaliza(LCampo.sNome) << ".DeVariant(LCampo(" << LiI << "));\n";
            else
                C << "    " << Capitaliza(LCampo.sNome) << " = LCampo(" << LiI << ");\n";
        }
        C << "}\n\n";
    }

    for (qsizetype LiM = 0; LiM < LaMembros.size(); ++LiM) {
        const TMembro &LMembro = LaMembros[LiM];
        C << (LMembro.bFuncao ? "QVariant " : "void ") << LsClasse << "::" << LMembro.sMetodo << "("
          << LParametros(LMembro).remove(QStringLiteral(" = QVariant()")) << ")\n{\n";
        QStringList LslValores;
        for (const TItem &LItem : LMembro.aArgumentos) {
            const QString LsParametro = Capitaliza(LItem.sNome);
            if (LItem.sDirecao == QLatin1String("o"))
                LslValores.append(QStringLiteral("QVariant()"));
            else if (LItem.sTipo == QLatin1String("rec"))
                LslValores.append(LsParametro + QStringLiteral(".ParaVariant()"));
            else
                LslValores.append(LsParametro);
        }
        // An OUT argument is empty until a call succeeds: an error leaves it so.
        for (const TItem &LItem : LMembro.aArgumentos)
            if (LItem.sDirecao == QLatin1String("o"))
                C << "    " << Capitaliza(LItem.sNome) << " = QVariant();\n";
        C << "    QVariantList LaValores{" << LslValores.join(QStringLiteral(", ")) << "};\n    "
          << (LMembro.bFuncao ? "return " : "") << "Chama(CaMembros[" << LiM << "], LaValores);\n";
        for (qsizetype LiA = 0; LiA < LMembro.aArgumentos.size(); ++LiA) {
            const TItem &LItem = LMembro.aArgumentos[LiA];
            if (LItem.sDirecao.isEmpty())
                continue;
            if (LItem.sTipo == QLatin1String("rec"))
                C << "    " << Capitaliza(LItem.sNome) << ".DeVariant(LaValores[" << LiA << "]);\n";
            else
                C << "    " << Capitaliza(LItem.sNome) << " = LaValores[" << LiA << "];\n";
        }
        C << "}\n\n";
    }
    C << "std::span<const TkvMembroPacote> " << LsClasse << "::Membros()\n{\n    return CaMembros;\n}\n";

    Grava(QDir(psPasta).filePath(LsUnidade + QStringLiteral(".h")), LsH);
    Grava(QDir(psPasta).filePath(LsUnidade + QStringLiteral(".cpp")), LsCpp);
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication LAplicacao(argc, argv);
    const QStringList LslArgumentos = LAplicacao.arguments();
    if (LslArgumentos.size() != 3) {
        std::fprintf(stderr, "usage: gxr_gerapacote <declaration.pkg> <output folder>\n");
        return 64;
    }
    try {
        TLeitor LLeitor;
        LLeitor.Le(LslArgumentos[1]);
        if (QFileInfo(LslArgumentos[1]).completeBaseName().toUpper() != LLeitor.sPacote)
            throw std::runtime_error(
                QStringLiteral("%1: the file must be named after its package").arg(LslArgumentos[1]).toStdString());
        QDir().mkpath(LslArgumentos[2]);
        Gera(LLeitor, LslArgumentos[1], LslArgumentos[2]);
    } catch (const std::exception &E) {
        std::fprintf(stderr, "gxr_gerapacote: %s\n", E.what());
        return 1;
    }
    return 0;
}
