/*
 * Holds what the writers and their callers share: the choice of rows to write and the handling of
 * file and folder names. Apart from the path checks, which look at the disk to resolve links, the
 * functions work on their arguments alone.
 */
#include "kvExportacao.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The canonical form of a path that may not exist yet: its longest existing ancestor with the
// links resolved, then the rest as written (after "." and ".." are taken out).
QString Canonico(const QString &psCaminho)
{
    QString LsLimpo = QDir::cleanPath(QFileInfo(psCaminho).absoluteFilePath());
    QString LsResto;
    QString LsExistente = LsLimpo;
    // If /opt/gxr is a link to /srv/gxr and novo does not exist, /opt/gxr/novo/a.txt leaves
    // "/novo/a.txt" in LsResto and gives /srv/gxr/novo/a.txt. An empty LsExistente means only the
    // root was found.
    while (!LsExistente.isEmpty() && !QFileInfo::exists(LsExistente)) {
        const int LiBarra = LsExistente.lastIndexOf(QLatin1Char('/'));
        if (LiBarra < 0)
            return LsLimpo;
        LsResto = LsExistente.mid(LiBarra) + LsResto;
        LsExistente = LsExistente.left(LiBarra);
    }
    const QString LsReal = QFileInfo(LsExistente.isEmpty() ? QStringLiteral("/") : LsExistente).canonicalFilePath();
    return QDir::cleanPath(LsReal + LsResto);
}

}  // namespace

namespace kvExportacao {

std::vector<int> LinhasExportadas(const IkvFonteExportacao &pFonte, const TkvOpcoesExportacao &pOpcoes)
{
    std::vector<int> LaLinhas;
    LaLinhas.reserve(size_t(pFonte.Linhas()));
    // Level under which rows are hidden; -1 while no collapsed group is open.
    int LiRecolhidoAte = -1;
    for (int LiLinha = 0; LiLinha < pFonte.Linhas(); ++LiLinha) {
        const int LiNivel = pFonte.Nivel(LiLinha);
        // With levels 0 (collapsed), 1, 2, 0 the result is rows 0 and 3. Groups inside the
        // collapsed one are skipped before their own state is read.
        if (LiRecolhidoAte >= 0 && LiNivel > LiRecolhidoAte)
            continue;
        LiRecolhidoAte = -1;
        LaLinhas.push_back(LiLinha);
        if (!pOpcoes.bExpandir && pFonte.Tipo(LiLinha) == TkvTipoLinhaExportacao::Grupo && pFonte.Recolhida(LiLinha))
            LiRecolhidoAte = LiNivel;
    }
    return LaLinhas;
}

QString NomeComExtensao(const QString &psArquivo, const QString &psExtensao)
{
    const QFileInfo LArquivo(psArquivo);
    QString LsBase = LArquivo.fileName();
    const int LiPonto = LsBase.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: a.b.csv with xlsx gives a.b.xlsx. A dot in first place is part
    // of the name, so .perfil keeps it.
    if (LiPonto > 0)
        LsBase.truncate(LiPonto);
    // A bare name stays bare; path() would put "./" before it.
    const QString LsPasta = psArquivo.contains(QLatin1Char('/')) ? LArquivo.path() + QLatin1Char('/') : QString();
    return LsPasta + LsBase + QLatin1Char('.') + psExtensao;
}

QString PastaDoSistema(const QString &psPastaExecutavel)
{
    const QString LsPasta = QDir::cleanPath(psPastaExecutavel);
    // /opt/gxr/Modulos gives /opt/gxr: just the last folder is dropped.
    if (LsPasta.contains(QLatin1String("Modulos")))
        return QFileInfo(LsPasta).path();
    return LsPasta;
}

bool DentroDaPasta(const QString &psArquivo, const QString &psPasta)
{
    const QString LsArquivo = Canonico(psArquivo);
    QString LsPasta = Canonico(psPasta);
    // The closing slash makes the comparison stop at a folder's end. The second test below lets
    // the folder itself count as inside.
    if (!LsPasta.endsWith(QLatin1Char('/')))
        LsPasta += QLatin1Char('/');
    return LsArquivo.startsWith(LsPasta) || LsArquivo + QLatin1Char('/') == LsPasta;
}

}  // namespace kvExportacao
