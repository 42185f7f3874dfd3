#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>

class QWidget;
class TkvListaImagens;

// The look of the layout controls under a skin: captions of groups and items.
struct TkvAparenciaLayout {
    QFont FonteGrupo;
    QFont FonteItem;
    QColor CorLegenda;
    int Afastamento = 1;
};

// The skins: a skin is a named look (Fusion style, a palette and fonts) that the whole
// application wears; each screen also applies it to itself on creation with aplicaSkin.
// One instance lives between the start and the end of the program, in dmKOVA.
class TdmKOVA : public QObject {
    Q_OBJECT
public:
    // Applies the skin named by the command-line switch "skin" ("MoneyTwins" without it).
    explicit TdmKOVA(QObject *paDono = nullptr);
    ~TdmKOVA() override;

    // Makes psSkin the application's look and applies it to paForm (may be nullptr). An
    // unknown name leaves the plain Fusion look, and pegaCor then gives no colour.
    void MudaSkin(const QString &psSkin, QWidget *paForm);
    // The layout look and the edit style of the current skin on paForm; nothing for nullptr.
    void aplicaSkin(QWidget *paForm) const;
    // Background of layout controls under the current skin; invalid when the skin is unknown.
    QColor pegaCor() const;

    QString NomeSkin() const { return FNomeSkin; }
    void SetNomeSkin(const QString &psSkin) { MudaSkin(psSkin, nullptr); }

    const TkvAparenciaLayout &llSkin() const { return FllSkin; }
    TkvListaImagens *cxImagensGlobais() const { return FcxImagensGlobais; }

    // Names the skin gallery offers, "MoneyTwins" first.
    static QStringList SkinsDisponiveis();
    // The palette of a skin; the Fusion standard palette for an unknown name.
    static QPalette PaletaSkin(const QString &psSkin);

private:
    QString FNomeSkin;
    TkvAparenciaLayout FllSkin;
    TkvListaImagens *FcxImagensGlobais;
};

extern TdmKOVA *dmKOVA;
