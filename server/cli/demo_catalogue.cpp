/*
 * Builds the fixed demonstration catalogue and customer list as function-local statics, so each is
 * built once on first call and then handed out by reference. The two helpers turn whole francs
 * into Cents and fill DemoProduct for the common cases: a stocked article with both prices, or a
 * service with only a sale price and no stock. A few entries are written out in full to leave a
 * price missing or zero, or to replace it with a history price, so code that reads the catalogue
 * meets those cases.
 */
#include "cli/demo_catalogue.h"

namespace tamsel
{

namespace
{

// Cents are hundredths of a franc, so fcfa(13500) gives 1 350 000.
constexpr Cents fcfa(std::int64_t francs)
{
    return francs * 100;
}

// The braces follow DemoProduct's field order: name, description, sale price, purchase price,
// stock, service flag and history price. Reordering the struct's fields would silently change what
// they fill. Stock is in whole units here, and the history planner multiplies it by 1000.
DemoProduct article(std::string name, std::string description, std::int64_t sale,
    std::int64_t purchase, std::int64_t stock)
{
    return { std::move(name), std::move(description), fcfa(sale), fcfa(purchase), stock, false, 0 };
}

// Services get no purchase price and zero stock, so the purchase planner never orders them.
DemoProduct service(std::string name, std::string description, std::int64_t sale)
{
    return { std::move(name), std::move(description), fcfa(sale), std::nullopt, 0, true, 0 };
}

} // namespace

// DemoItem keeps raw pointers into these products. The pointers stay valid because the static
// vector is const and never reallocated. Category order matters: items, category ids and pictures
// all use the position, and planSale gives half quantities only to category 0.
const std::vector<DemoCategory> &demoCatalogue()
{
    // The hand-written entries cover the edge cases. One has no sale price but has a history
    // price, one has no purchase price, one has neither price, and one has a sale price of zero
    // with a history price. Stocks of 0 to 3 leave some products empty or nearly empty today.
    static const std::vector<DemoCategory> catalogue = {
        { "Alimentation", "Riz, huile, sucre et produits de base", 0xD97706,
            { article("Riz brisé 25 kg", "Sac de riz brisé", 13500, 12000, 18),
                article("Riz parfumé 5 kg", "Sac de riz parfumé", 4500, 3800, 25),
                article("Huile végétale 1 L", "Bouteille d'huile", 1300, 1050, 40),
                article("Huile végétale 5 L", "Bidon d'huile", 6000, 5100, 8),
                article("Sucre en poudre 1 kg", "Sachet de sucre", 750, 600, 60),
                article("Lait en poudre 400 g", "Boîte de lait en poudre", 2200, 1800, 0),
                article("Pâtes alimentaires 500 g", "Paquet de spaghetti", 400, 300, 75),
                article("Concentré de tomate 400 g", "Boîte de concentré", 650, 500, 3),
                { "Farine de mil 1 kg", "Farine locale", std::nullopt, fcfa(550), 20, false,
                    fcfa(700) } } },
        { "Boissons", "Eaux, jus et boissons locales", 0x0EA5E9,
            { article("Eau minérale 1,5 L", "Bouteille d'eau", 400, 300, 120),
                article("Jus de bissap 1 L", "Jus d'hibiscus maison", 1000, 650, 14),
                article("Jus de gingembre 1 L", "Jus de gingembre maison", 1000, 650, 2),
                article("Boisson gazeuse 33 cl", "Canette de soda", 500, 350, 96),
                article("Café soluble 200 g", "Pot de café", 2800, 2300, 9),
                article("Thé vert 250 g", "Paquet de thé vert", 900, 700, 33),
                { "Jus de bouye 1 L", "Jus de pain de singe", fcfa(1100), std::nullopt, 6, false,
                    0 } } },
        { "Hygiène & beauté", "Savons, soins et hygiène", 0xEC4899,
            { article("Savon de toilette", "Pain de savon parfumé", 350, 250, 80),
                article("Savon de ménage", "Savon en barre", 300, 200, 45),
                article("Dentifrice 100 ml", "Tube de dentifrice", 800, 600, 22),
                article("Brosse à dents", "Brosse souple", 300, 180, 50),
                article("Beurre de karité 250 g", "Karité pur", 1500, 1000, 12),
                article("Lotion corporelle 400 ml", "Lait hydratant", 2500, 1900, 1),
                { "Déodorant 150 ml", "Déodorant en spray", std::nullopt, std::nullopt, 7, false,
                    0 } } },
        { "Entretien ménager", "Nettoyage de la maison", 0x16A34A,
            { article("Eau de javel 1 L", "Javel concentrée", 600, 420, 30),
                article("Lessive en poudre 1 kg", "Lessive", 1400, 1100, 26),
                article("Liquide vaisselle 750 ml", "Produit vaisselle", 900, 650, 0),
                article("Éponges (lot de 3)", "Éponges grattantes", 500, 300, 40),
                article("Balai en paille", "Balai traditionnel", 1500, 1000, 10),
                article("Seau 10 L", "Seau en plastique", 2000, 1400, 5) } },
        { "Fournitures scolaires", "Cahiers, stylos et cartables", 0x7C3AED,
            { article("Cahier 100 pages", "Cahier grands carreaux", 350, 220, 150),
                article("Cahier 200 pages", "Cahier grands carreaux", 600, 400, 90),
                article("Stylo à bille bleu", "Stylo", 150, 80, 200),
                article("Crayon à papier", "Crayon HB", 100, 50, 120),
                article("Règle 30 cm", "Règle plate", 250, 150, 35),
                article("Cartable enfant", "Cartable à bretelles", 7500, 5500, 4),
                { "Ardoise", "Ardoise et craie", fcfa(0), fcfa(400), 18, false, fcfa(700) } } },
        { "Électronique & accessoires", "Piles, lampes et téléphonie", 0x475569,
            { article("Piles AA (lot de 4)", "Piles alcalines", 1000, 700, 48),
                article("Lampe torche LED", "Lampe rechargeable", 3500, 2500, 11),
                article("Chargeur de téléphone", "Chargeur USB", 2500, 1600, 15),
                article("Câble USB", "Câble de charge 1 m", 1000, 500, 30),
                article("Écouteurs", "Écouteurs filaires", 1500, 900, 0),
                article("Multiprise 4 prises", "Multiprise avec interrupteur", 4000, 2900, 6) } },
        { "Quincaillerie", "Outils et petit matériel", 0x92400E,
            { article("Marteau", "Marteau de menuisier", 3000, 2100, 7),
                article("Clous (1 kg)", "Clous assortis", 1200, 850, 20),
                article("Cadenas", "Cadenas à clé", 2000, 1300, 13),
                article("Ruban adhésif", "Rouleau d'adhésif", 500, 300, 42),
                article("Ampoule LED", "Ampoule basse consommation", 1500, 950, 27),
                article("Tournevis (lot de 2)", "Tournevis plat et cruciforme", 1800, 1200, 0) } },
        { "Services", "Services rendus au comptoir", 0x0F766E,
            { service("Photocopie", "Photocopie noir et blanc, la page", 50),
                service("Impression couleur", "Impression couleur, la page", 250),
                service("Recharge de téléphone", "Recharge de batterie au comptoir", 200),
                service("Livraison à domicile", "Livraison dans le quartier", 1000),
                service("Plastification", "Plastification d'un document", 500) } },
    };
    return catalogue;
}

// Pairs of name and telephone number, without a country prefix. planSale draws customer indices
// with a fixed modulus of 12, and seeding creates customers in this order, so the list must keep
// at least twelve entries.
const std::vector<std::pair<std::string, std::string>> &demoCustomers()
{
    static const std::vector<std::pair<std::string, std::string>> customers = {
        { "Aminata Diallo", "770112233" },
        { "Moussa Traoré", "760223344" },
        { "Fatou Ndiaye", "780334455" },
        { "Ibrahima Sow", "770445566" },
        { "Awa Koné", "750556677" },
        { "Cheikh Fall", "770667788" },
        { "Mariam Ouédraogo", "760778899" },
        { "Seydou Camara", "780889900" },
        { "Kadiatou Bah", "770990011" },
        { "Ousmane Cissé", "761001122" },
        { "Rokhaya Sarr", "771112233" },
        { "Adama Touré", "781223344" },
    };
    return customers;
}

} // namespace tamsel
