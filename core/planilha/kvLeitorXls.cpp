// Reader of BIFF workbooks (.xls) through libfreexl.
#include "kvLeitoresPlanilha.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace {

QString TextoDoErro(int piErro)
{
    switch (piErro) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("arquivo não encontrado");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("memória insuficiente");
    case FREEXL_CRAFTED_FILE: return QStringLiteral("estrutura adulterada");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER: return QStringLiteral("codificação de caracteres não suportada");
    default: return QStringLiteral("estrutura inválida, código %1").arg(piErro);
    }
}

class TPlanilhaXls : public TkvPlanilha {
public:
    TPlanilhaXls(const QString &psArquivo, const TkvLimitesPlanilha &pLimites)
        : FLimites(pLimites)
    {
        const int LiErro = freexl_open(QFile::encodeName(psArquivo).constData(), &FpArquivo);
        if (LiErro != FREEXL_OK) {
            freexl_close(FpArquivo);
            throw EkvErroPlanilha(QStringLiteral("A planilha %1 está danificada (%2).")
                                      .arg(QFileInfo(psArquivo).fileName(), TextoDoErro(LiErro)));
        }
        unsigned int LiInfo = 0;
        if (freexl_get_info(FpArquivo, FREEXL_BIFF_PASSWORD, &LiInfo) == FREEXL_OK && LiInfo == FREEXL_BIFF_OBFUSCATED) {
            freexl_close(FpArquivo);
            throw EkvErroPlanilha(QStringLiteral("A planilha %1 é protegida por senha.").arg(QFileInfo(psArquivo).fileName()));
        }
        unsigned int LiAbas = 0;
        freexl_get_info(FpArquivo, FREEXL_BIFF_SHEET_COUNT, &LiAbas);
        for (unsigned short LiAba = 0; LiAba < LiAbas; ++LiAba) {
            const char *LsNome = nullptr;
            if (freexl_get_worksheet_name(FpArquivo, LiAba, &LsNome) == FREEXL_OK)
                FaAbas.append(QString::fromUtf8(LsNome));
        }
    }
    ~TPlanilhaXls() override { freexl_close(FpArquivo); }

    QStringList Abas() const override { return FaAbas; }

    TkvAbaPlanilha LeAba(const QString &psNome) const override
    {
        const qsizetype LiAba = FaAbas.indexOf(psNome);
        if (LiAba < 0)
            throw EkvErroPlanilha(QStringLiteral("A planilha não tem a aba %1.").arg(psNome));
        unsigned int LiLinhas = 0;
        unsigned short LiColunas = 0;
        int LiErro = freexl_select_active_worksheet(FpArquivo, static_cast<unsigned short>(LiAba));
        if (LiErro == FREEXL_OK)
            LiErro = freexl_worksheet_dimensions(FpArquivo, &LiLinhas, &LiColunas);
        if (LiErro != FREEXL_OK)
            throw EkvErroPlanilha(QStringLiteral("A aba %1 está danificada (%2).").arg(psNome, TextoDoErro(LiErro)));
        if (qint64(LiLinhas) * LiColunas > FLimites.iCelulas)
            throw EkvErroPlanilha(QStringLiteral("A aba %1 passa de %2 células.").arg(psNome).arg(FLimites.iCelulas));
        std::vector<QVariantList> LaLinhas(LiLinhas);
        for (unsigned int LiLinha = 0; LiLinha < LiLinhas; ++LiLinha) {
            QVariantList &LaLinha = LaLinhas[LiLinha];
            for (unsigned short LiColuna = 0; LiColuna < LiColunas; ++LiColuna) {
                FreeXL_CellValue LCelula;
                LiErro = freexl_get_cell_value(FpArquivo, LiLinha, LiColuna, &LCelula);
                if (LiErro != FREEXL_OK)
                    throw EkvErroPlanilha(QStringLiteral("A aba %1 está danificada (%2).").arg(psNome, TextoDoErro(LiErro)));
                const QVariant LvValor = Valor(LCelula);
                if (!LvValor.isValid())
                    continue;
                if (LiColuna >= LaLinha.size())
                    LaLinha.resize(LiColuna + 1);
                LaLinha[LiColuna] = LvValor;
            }
        }
        return kvPlanilha::MontaAba(psNome, std::move(LaLinhas));
    }

private:
    // freexl gives dates and times as ISO text, already in the workbook's date system.
    static QVariant Valor(const FreeXL_CellValue &pCelula)
    {
        switch (pCelula.type) {
        case FREEXL_CELL_INT: return double(pCelula.value.int_value);
        case FREEXL_CELL_DOUBLE: return pCelula.value.double_value;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT: {
            const QString LsTexto = QString::fromUtf8(pCelula.value.text_value);
            return LsTexto.isEmpty() ? QVariant() : QVariant(LsTexto);
        }
        case FREEXL_CELL_DATE: return QDate::fromString(QString::fromLatin1(pCelula.value.text_value), Qt::ISODate);
        case FREEXL_CELL_DATETIME:
            return QDateTime::fromString(QString::fromLatin1(pCelula.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case FREEXL_CELL_TIME: return QTime::fromString(QString::fromLatin1(pCelula.value.text_value), QStringLiteral("HH:mm:ss"));
        default: return QVariant();
        }
    }

    TkvLimitesPlanilha FLimites;
    const void *FpArquivo = nullptr;
    QStringList FaAbas;
};

}  // namespace

std::unique_ptr<TkvPlanilha> kvAbreXls(const QString &psArquivo, const TkvLimitesPlanilha &pLimites)
{
    return std::make_unique<TPlanilhaXls>(psArquivo, pLimites);
}
