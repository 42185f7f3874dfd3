// Classes created by the name a menu row gives.
#include "ImprimeQt.h"
#include "kvRegistroClasses.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

class TdmTST_Exemplo : public QObject {
    Q_OBJECT
public:
    explicit TdmTST_Exemplo(QObject *poDono = nullptr) : QObject(poDono) {}
};

// A namespace-scope object: its constructor runs during static initialisation, so the class is
// registered before any test body starts.
const TkvRegistraClasse<TdmTST_Exemplo> CRegistro;

TEST(RegistroClasses, CriaPeloNomeRegistradoAntesDoMain)
{
    QObject LDono;
    EXPECT_TRUE(TkvRegistroClasses::Registrada("TdmTST_Exemplo"));
    // The name is passed in lower case although the class was registered with capitals, so the
    // lookup must ignore case. LDono becomes the parent and deletes the object.
    QObject *LpCriado = TkvRegistroClasses::Cria("tdmtst_exemplo", &LDono);
    ASSERT_NE(LpCriado, nullptr);
    EXPECT_STREQ(LpCriado->metaObject()->className(), "TdmTST_Exemplo");
    EXPECT_EQ(LpCriado->parent(), &LDono);
    EXPECT_TRUE(TkvRegistroClasses::Classes().contains("TdmTST_Exemplo"));
    EXPECT_EQ(TkvRegistroClasses::Cria("TdmNaoExiste"), nullptr);
}

}  // namespace

#include "test_RegistroClasses.moc"
