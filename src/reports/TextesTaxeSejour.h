#pragma once

#include "reports/TaxeSejourLignes.h"

#include <QString>

#include <optional>

// The texts of the tourist-tax report that do not come from the lines alone:
// the summary card, the explanation, the cells of the two tables and their
// tooltips. Widget-free, so that the words are tested without a window.
namespace textestaxesejour {

// "Taxe de séjour collectée en 2025 :", or "… collectée, toutes années :".
QString titreResume(const QString& nomTaxe, std::optional<int> annee);
// "· 3 séjours · 24 nuitées adultes" (" séjour" in the singular below 2).
QString comptesResume(int sejoursDistincts, qint64 nuiteesAdultes);
// The paragraph under the summary card, naming who receives the tax.
QString explication(const QString& beneficiaire);

// A count of the months table: "—" for a row without any stay counted.
QString compte(const taxesejourlignes::SommesTaxe& sommes, qint64 valeur);
// An amount of the months table: "—" for a row without stay, or for 0.
QString montant(const taxesejourlignes::SommesTaxe& sommes, double valeur, const QString& texteMontant);

// The nights of a detail line: "2" when the whole stay is in the month, else
// "2/3", with the tooltip "2 nuits ce mois-ci sur 3 pour le séjour".
QString nuits(const taxesejourlignes::LigneTaxeSéjour& ligne);
QString bulleNuits(const taxesejourlignes::LigneTaxeSéjour& ligne);
// "05/03/2025 → 09/03/2025".
QString sejour(const taxesejourlignes::LigneTaxeSéjour& ligne);
// The guest, "—" without one.
QString voyageur(const taxesejourlignes::LigneTaxeSéjour& ligne);
// "Taxe collectée et reversée par " and the source, or "la plateforme".
QString bullePlateforme(const taxesejourlignes::LigneTaxeSéjour& ligne);

inline const QString kBullePrix = QStringLiteral("Hors ménage et hors taxes : base des taxes en pourcentage");
inline const QString kAucunSejour = QStringLiteral("Aucun séjour avec taxe ce mois-ci.");

} // namespace textestaxesejour
