/*
 * Builds a report's parameter page out of its definition and later answers questions about what
 * the user entered. The constructor walks the definition's list of controls, and panels and group
 * boxes walk their own lists in turn, so the widget tree mirrors the definition. Each widget
 * carries its defined name as its object name, the only link between building and reading: Valor
 * splits "Name.Property", finds the widget by that name and answers according to its class.
 * Executa has to come before the reading if the user's values are wanted; until then the controls
 * hold the definition's defaults.
 */
#include "kvRelDialogo.h"

#include "KOVALookupComboBox.h"
#include "KOVALookupNegocio.h"
#include "KOVAMensagem.h"
#include "kvEditControls.h"
#include "kvRelFonteSessao.h"

#include <QDate>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One hook shared by all dialogs, handed out by reference so that DefineResposta can replace it
// and Executa can call it.
std::function<bool(TFkvRelDialogo &)> &Resposta()
{
    static std::function<bool(TFkvRelDialogo &)> LfResposta;
    return LfResposta;
}

// Delphi's edit masks ("99/99/9999;1;_") in Qt's form: '0' is a required digit there and
// '9' an optional one, the other way round in Qt.
QString MascaraQt(const QString &psMascara)
{
    // Only the part before the first semicolon is the mask itself: "99/99/9999;1;_" leaves
    // "99/99/9999", which comes out as "00/00/0000".
    const QString LsMascara = psMascara.section(u';', 0, 0);
    QString LsQt;
    for (const QChar c : LsMascara) {
        switch (c.unicode()) {
        case '0': LsQt += u'9'; break;
        case '9': LsQt += u'0'; break;
        case 'L': LsQt += u'A'; break;
        case 'l': LsQt += u'a'; break;
        case 'A': LsQt += u'N'; break;
        case 'a': LsQt += u'n'; break;
        default:
            // These characters would be read by Qt as part of its own mask syntax; the backslash
            // turns them into literals.
            if (QStringLiteral("XxNnHhBb#>!<{}[]\\").contains(c))
                LsQt += u'\\';
            LsQt += c;
        }
    }
    return LsQt;
}

// Turns a bit mask into a set, where bit i stands for the enum member of value i: 5 (binary 101)
// includes members 0 and 2. The loop stops at bit 30, so the shift never reaches the sign bit, and
// 0 gives an empty set.
template <typename C, typename E>
C Conjunto(int piBits)
{
    C LConjunto;
    for (int i = 0; i < 31; ++i)
        if (piBits & (1 << i))
            LConjunto.Inclui(static_cast<E>(i));
    return LConjunto;
}

}  // namespace

TFkvRelDialogo::TFkvRelDialogo(const TkvRelDialogo &pDialogo, QWidget *pPai) : QDialog(pPai)
{
    setObjectName(QStringLiteral("TFkvRelDialogo"));
    setWindowTitle(pDialogo.sTitulo.isEmpty() ? QStringLiteral("Parâmetros do relatório") : pDialogo.sTitulo);
    setFixedSize(pDialogo.iLargura, pDialogo.iAltura);
    CriaControles(pDialogo.aControles, this);
}

void TFkvRelDialogo::DefineResposta(std::function<bool(TFkvRelDialogo &)> pfResposta)
{
    Resposta() = std::move(pfResposta);
}

bool TFkvRelDialogo::Executa()
{
    // While a hook is set the page is never shown and the hook's result stands for the user's
    // answer; an empty function brings the modal dialog back.
    if (Resposta())
        return Resposta()(*this);
    return exec() == QDialog::Accepted;
}

// Geometry is relative to pPai, so a child's position counts from its panel or group box, not from
// the dialog. The Qt parent also owns the widgets made here.
void TFkvRelDialogo::CriaControles(const std::vector<TkvRelControle> &paControles, QWidget *pPai)
{
    for (const TkvRelControle &LCtl : paControles) {
        // A copy, since a button without a width replaces the size before it is applied.
        QRect LArea = LCtl.rGeometria;
        // An edit's caption goes above it, as the filter panels show theirs.
        auto Rotulo = [&] {
            if (LCtl.sRotulo.isEmpty())
                return;
            auto *LpRotulo = new QLabel(LCtl.sRotulo, pPai);
            // The caption shares the control's parent and left edge: for a control at y 40 it
            // spans 22 to 38, leaving two pixels free. A control placed above y 18 has its caption
            // cut off by the parent's top.
            LpRotulo->setGeometry(LArea.x(), LArea.y() - 18, LArea.width(), 16);
        };
        // Each case has to set this, because the name and geometry are applied through it after
        // the switch.
        QWidget *LpControle = nullptr;
        switch (LCtl.eTipo) {
        case TkvRelTipoControle::Texto: {
            auto *LpEdit = new TkvTextEdit(pPai);
            LpEdit->setText(LCtl.sTexto);
            LpControle = LpEdit;
            break;
        }
        case TkvRelTipoControle::Mascara: {
            auto *LpEdit = new TkvTextEdit(pPai);
            LpEdit->setInputMask(MascaraQt(LCtl.sMascara));
            // The mask as written in the definition is kept beside Qt's translation, so that Valor
            // can answer KOVAEditMask with the original form.
            LpEdit->setProperty("KOVAEditMask", LCtl.sMascara);
            LpEdit->setText(LCtl.sTexto);
            LpControle = LpEdit;
            break;
        }
        case TkvRelTipoControle::Data: {
            auto *LpData = new TkvDateEdit(pPai);
            if (LCtl.bDataHora)
                LpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
            // "hoje" in any letter case means the day the page is built. Other text must match
            // dd/MM/yyyy; an empty or malformed one gives an invalid QDate.
            LpData->SetData(LCtl.sData.compare(QLatin1String("hoje"), Qt::CaseInsensitive) == 0
                                ? QDate::currentDate()
                                : QDate::fromString(LCtl.sData, QStringLiteral("dd/MM/yyyy")));
            LpControle = LpData;
            break;
        }
        case TkvRelTipoControle::Filtro: {
            auto *LpLookup = new TkvComboBoxLookup(pPai);
            // The list's statement is the report's: tried read-only first, so one that
            // writes is refused before the lookup runs it.
            try {
                TkvRelFonteSessao(TkvComboBoxLookupComum::SessaoAplicacao()).Consulta(LCtl.sSQL, {});
                LpLookup->SetSQLText(LCtl.sSQL);
            } catch (const std::exception &E) {
                // After a failure the lookup still goes on the page, without its statement, so its
                // name continues to resolve in Valor.
                TFkvMensagem::MensagemErro(windowTitle(), QStringLiteral("Lista de %1").arg(LCtl.sNome),
                                           QString::fromUtf8(E.what()));
            }
            LpControle = LpLookup;
            break;
        }
        case TkvRelTipoControle::Empresa: {
            auto *LpEmpresa = new TkvComboBoxLookupEmpresa(pPai);
            // KOVAEscopo and KOVASituacao are sets, stored as their members' bits; none keeps
            // the lookup's own choice.
            if (LCtl.iEscopo)
                LpEmpresa->SetEscopo(Conjunto<TkvEmpresaEscopo, TkvEmpresaEscopoItem>(LCtl.iEscopo));
            if (LCtl.iSituacao)
                LpEmpresa->SetSituacao(Conjunto<TkvEmpresaSituacao, TkvEmpresaSituacaoItem>(LCtl.iSituacao));
            LpControle = LpEmpresa;
            break;
        }
        case TkvRelTipoControle::Botao: {
            auto *LpBotao = new QPushButton(LCtl.sTexto, pPai);
            // A button defined without a width gets 75 by 25 at its defined position.
            if (LCtl.rGeometria.width() <= 0)
                LArea.setSize(QSize(75, 25));
            // Copied by value, as the click comes long after the loop's control is out of reach. 1
            // accepts, 2 rejects, and other results leave the dialog open.
            const int LiResultado = LCtl.iResultado;
            connect(LpBotao, &QPushButton::clicked, this, [this, LiResultado] {
                if (LiResultado == 1)
                    accept();
                else if (LiResultado == 2)
                    reject();
            });
            LpBotao->setDefault(LiResultado == 1);
            LpControle = LpBotao;
            break;
        }
        case TkvRelTipoControle::Painel: {
            auto *LpPainel = new QFrame(pPai);
            LpPainel->setFrameShape(QFrame::StyledPanel);
            CriaControles(LCtl.aFilhos, LpPainel);
            LpControle = LpPainel;
            break;
        }
        case TkvRelTipoControle::Grupo: {
            auto *LpGrupo = new QGroupBox(LCtl.sRotulo, pPai);
            CriaControles(LCtl.aFilhos, LpGrupo);
            LpControle = LpGrupo;
            break;
        }
        }
        // A group box already shows its caption as its title and a button shows sTexto, so neither
        // gets a label.
        if (LCtl.eTipo != TkvRelTipoControle::Grupo && LCtl.eTipo != TkvRelTipoControle::Botao)
            Rotulo();
        LpControle->setObjectName(LCtl.sNome);
        LpControle->setGeometry(LArea);
    }
}

// Searches at every depth, so controls inside panels are found by their bare name. Letter case is
// ignored, and with duplicate names the first one found wins.
QWidget *TFkvRelDialogo::Controle(const QString &psNome) const
{
    for (QWidget *LpFilho : findChildren<QWidget *>())
        if (LpFilho->objectName().compare(psNome, Qt::CaseInsensitive) == 0)
            return LpFilho;
    return nullptr;
}

bool TFkvRelDialogo::Valor(const QString &psNome, QVariant &pvValor) const
{
    // For "edData.KOVADate" the dot is at 6, giving "edData" and "KOVADATE". A name with no dot,
    // or starting with one, is refused, which also keeps an empty name from matching the unnamed
    // caption labels.
    const qsizetype LiPonto = psNome.indexOf(u'.');
    if (LiPonto <= 0)
        return false;
    QWidget *LpControle = Controle(psNome.left(LiPonto));
    if (!LpControle)
        return false;
    const QString LsPropriedade = psNome.mid(LiPonto + 1).toUpper();
    if (auto *LpData = qobject_cast<TkvDateEdit *>(LpControle)) {
        // An empty date answers the number 0 here but an empty string as KOVAText, so callers must
        // expect two variant types.
        if (LsPropriedade == QLatin1String("KOVADATE"))
            pvValor = LpData->Valor().isNull() ? QVariant(qlonglong(0)) : QVariant(LpData->Data());
        else if (LsPropriedade == QLatin1String("KOVATEXT"))
            pvValor = LpData->Valor().isNull() ? QString() : LpData->text();
        else
            pvValor = qlonglong(0);
        return true;
    }
    // The company lookup has its own branch ahead of the common one because its code is handed out
    // as a string, empty when nothing is chosen, while the common lookup returns its EditValue
    // unchanged.
    if (auto *LpEmpresa = qobject_cast<TkvComboBoxLookupEmpresa *>(LpControle)) {
        if (LsPropriedade == QLatin1String("KOVATEXT"))
            pvValor = LpEmpresa->Texto();
        else if (LsPropriedade == QLatin1String("KOVAGETCODIGO"))
            pvValor = LpEmpresa->EditValue().isNull() ? QString() : QString::number(LpEmpresa->ValorInteiro());
        else
            pvValor = qlonglong(0);
        return true;
    }
    if (auto *LpLookup = qobject_cast<TkvComboBoxLookupComum *>(LpControle)) {
        if (LsPropriedade == QLatin1String("KOVATEXT"))
            pvValor = LpLookup->Texto();
        else if (LsPropriedade == QLatin1String("KOVAGETCODIGO"))
            pvValor = LpLookup->EditValue();
        else
            pvValor = qlonglong(0);
        return true;
    }
    if (auto *LpEdit = qobject_cast<QLineEdit *>(LpControle)) {
        if (LsPropriedade == QLatin1String("KOVATEXT"))
            pvValor = LpEdit->text();
        else if (LsPropriedade == QLatin1String("KOVAEDITMASK"))
            pvValor = LpEdit->property("KOVAEditMask").toString();
        else
            pvValor = qlonglong(0);
        return true;
    }
    // A control of another kind, such as a button or a panel, answers 0 for whatever property is
    // asked. True only says that the control exists, not that the property is known.
    pvValor = qlonglong(0);
    return true;
}
