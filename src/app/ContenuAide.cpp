/*
 * Holds the application's French help texts as data and hands them out through four accessors. One
 * builder function per subject returns a CarteAide by value: a symbol name, a title, a
 * one-sentence summary and a list of sections, each a heading with its text. cartes() gathers the
 * builders' results in the order of the numbers in their titles, and the other three accessors
 * serve a shorter explanation of the calendar. Each result is built on the first call and kept in
 * a function-local static, so callers receive references to shared constant data. Nothing here
 * reads settings or stays: the figures are typed text.
 */
#include "app/ContenuAide.h"

#include <QStringList>

namespace contenuaide {

namespace {

// Joins the paragraphs of a section into one text, with a line feed between neighbours and none at
// the end: "• a" and "• b" become "• a", a line feed, then "• b". A list of one comes back
// unchanged and an empty list gives an empty text. No bullet or number is added here, so each item
// has to bring its own "• " or "1. ".
QString paragraphes(const QStringList& liste)
{
    // An item with a line feed of its own could no longer be told apart from two items once
    // joined, so the lists below keep to one paragraph per item.
    return liste.join(QLatin1Char('\n'));
}

// Its title carries no number: the selector acts on several pages and is not a page itself, and
// the card stands before those numbered 1 to 10. The button named in its second section, «
// Afficher tous les hébergements », has its caption typed again in BanniereFiltre.cpp. The two
// literals are independent, so renaming the button means editing both, or the help will point to a
// caption that is no longer on screen.
CarteAide carteSelecteur()
{
    // The braces fill the card by position: symbol name, title, summary, sections. The first three
    // are all strings, so swapping two of them still compiles and is noticed only when the card is
    // displayed. Inside a paragraph, the compiler glues adjacent literals together with nothing
    // between them, which is why a piece that stops in the middle of a sentence ends with a space:
    // "d'un seul coup " followed by "l'ensemble" reads correctly, and without that space the two
    // words would run together. The same holds for the other cards.
    return {
        QStringLiteral("building.2"),
        QStringLiteral("Fonctionnement du sélecteur d’hébergement"),
        QStringLiteral("Filtrage global et transversal de l'application."),
        {
            {QStringLiteral("Sélection globale et synchro"),
             paragraphes({
                 QStringLiteral("• Le sélecteur d'hébergement, en haut de la barre latérale, cible d'un seul coup "
                                "l'ensemble des données affichées dans l'application."),
                 QStringLiteral("• Affichez une vue consolidée (« Tous les hébergements ») ou filtrez l'activité sur "
                                "un seul hébergement."),
             })},
            {QStringLiteral("Impact sur les modules"),
             paragraphes({
                 QStringLiteral("• Dès qu'un hébergement est sélectionné, les pages Tableau de bord, Réservations, "
                                "Clients, Revenus, Factures et Documents s'actualisent pour n'afficher que ses "
                                "informations."),
                 QStringLiteral("• Le titre de chaque page s'adapte : le contexte actif se voit au premier coup "
                                "d'œil."),
                 QStringLiteral("• Quand l'hébergement choisi n'a aucun séjour, un bandeau en haut de la page le "
                                "signale, avec un bouton « Afficher tous les hébergements » : une page vide n'est pas "
                                "une page dont les données ont disparu."),
                 QStringLiteral("• Les Paramètres sont communs à tous les hébergements : le sélecteur y est grisé. "
                                "Les réglages propres à un hébergement (pays, TVA, tarifs, taxe de séjour) se "
                                "trouvent dans la page Hébergements."),
             })},
        },
    };
}

// The number in the title is typed and not derived from the card's place in cartes(). Inserting,
// removing or moving a card therefore means editing the titles of the cards after it, and also the
// sentence in carteRevenus() that sends the reader to « rubrique 6 ».
CarteAide carteTableauDeBord()
{
    // The two sample amounts, one in euros and one in Swiss francs, are fixed text written the
    // French way, with a space for the thousands and a decimal comma. They go through no number
    // formatting and do not follow the locale. They illustrate a rule that carteRevenus() states
    // too: amounts in different currencies stand side by side and are not summed. The second
    // section has a single paragraph, so its bullet sits in the literal and paragraphes() is not
    // called.
    return {
        QStringLiteral("square.grid.2x2"),
        QStringLiteral("1. Tableau de bord"),
        QStringLiteral("Vue d'ensemble de votre activité et indicateurs clés."),
        {
            {QStringLiteral("Indicateurs et synthèse"),
             paragraphes({
                 QStringLiteral("• Un aperçu rapide de l'état global des séjours, du taux d'occupation et des "
                                "performances de vos hébergements."),
                 QStringLiteral("• Quand vos hébergements utilisent des monnaies différentes, les revenus de l'année "
                                "sont affichés monnaie par monnaie (par exemple « 12 340,00 € · 1 200,00 CHF ») : "
                                "euros et francs suisses ne sont jamais additionnés."),
                 QStringLiteral("• Les arrivées et les départs prévus dans la journée ou la semaine, en un coup "
                                "d'œil."),
             })},
            {QStringLiteral("Suivi des soldes et des règlements"),
             QStringLiteral("• Suivez en temps réel les acomptes perçus et les soldes en attente de règlement pour "
                            "sécuriser votre trésorerie.")},
        },
    };
}

// The longest card, with VAT rates, turnover thresholds and tax percentages for five countries.
// They are plain text with no link to the values the program computes with, so a change to a rate
// or to a country's rule has to be carried here by hand. What depends on the country is spread
// over the sections on the owner, on VAT, on the descriptive statement and on the tourist tax.
// Adding a country means going through them all, and through the « Selon le pays » section of
// carteTaxeSejour() as well.
CarteAide carteHebergements()
{
    // Some figures depend on each other. The Paris additional taxes are 10 + 15 + 200 = 225 %, and
    // 4,90 € plus 225 % of itself is 4,90 × 3,25 = 15,925, hence the total of 15,93 €. The
    // regional case is 10 + 34 = 44 %. Changing one number means recomputing the rest. For Québec,
    // the lodging tax enters the base of the other two: on 100,00 of nights it is 3,50, so the TPS
    // is 5 % of 103,50, or 5,175, and the TVQ 9,975 % of 103,50, or about 10,324, before rounding.
    return {
        QStringLiteral("house.fill"),
        QStringLiteral("2. Hébergements"),
        QStringLiteral("Gestion des caractéristiques, des tarifs, des propriétaires et de la facturation par gîte."),
        {
            {QStringLiteral("Informations et configuration du bien"),
             paragraphes({
                 QStringLiteral("• Donnez à chaque hébergement un nom, une adresse, une couleur d'identification et "
                                "une capacité maximale."),
                 QStringLiteral("• Le numéro d'enregistrement délivré par la mairie et le classement en meublé de "
                                "tourisme sont imprimés sur les contrats et les factures, et omis lorsqu'ils sont "
                                "vides."),
                 QStringLiteral("• Des pastilles cliquables en haut de la vue permettent de passer d'un hébergement "
                                "à l'autre."),
             })},
            {QStringLiteral("Propriétaire & Facturation par hébergement"),
             paragraphes({
                 QStringLiteral("• Saisissez des coordonnées de propriétaire distinctes (nom, adresse, identifiant "
                                "légal, e-mail) pour chaque bien, si vous gérez plusieurs entités."),
                 QStringLiteral("• Le libellé de l'identifiant suit le pays : SIRET en France, N° d'entreprise en "
                                "Belgique, N° IDE en Suisse, N° RCS au Luxembourg, NEQ au Québec."),
             })},
            {QStringLiteral("Pays, monnaie & TVA"),
             paragraphes({
                 QStringLiteral("• Dans la carte « Pays, facturation & TVA », choisissez le pays de l'hébergement : "
                                "France, Belgique, Suisse, Luxembourg ou Québec. Un hébergement sans ce réglage est "
                                "en France."),
                 QStringLiteral("• Le pays fixe la monnaie (euro, franc suisse ou dollar canadien), utilisée par tous "
                                "les montants de cet hébergement : sa fiche, ses séjours, ses contrats, ses factures "
                                "et ses revenus."),
                 QStringLiteral("• Changer de pays propose le taux de TVA habituel d'un hébergement dans ce pays : "
                                "10 % en France, 12 % en Belgique, 3,8 % en Suisse, 3 % au Luxembourg. Le menu "
                                "propose les autres taux du pays, et « Personnalisé… » accepte n'importe quel taux "
                                "(par exemple 8,1)."),
                 QStringLiteral("• Au Québec, cochez « Inscrit aux fichiers de la TPS et de la TVQ » si vous êtes "
                                "inscrit : la TPS (5 %) et la TVQ (9,975 %) figurent alors sur deux lignes des "
                                "factures avec les deux numéros d'inscription, les totaux s'intitulent « Sous-total "
                                "avant taxes » et « Total », les montants se saisissent avant taxes comme il est "
                                "d'usage au Québec, et l'application ajoute la taxe sur l'hébergement, puis la TPS et "
                                "la TVQ calculées sur le séjour, taxe sur l'hébergement comprise. Les séjours versés "
                                "par une plateforme ne sont pas concernés."),
                 QStringLiteral("• Si vous n'êtes pas assujetti à la TVA, la mention imprimée sur les factures est "
                                "proposée selon le pays (« TVA non applicable – art. 293 B du CGI » en France) et "
                                "peut être remplacée."),
                 QStringLiteral("• Indiquez à qui la taxe de séjour est reversée (commune, communauté de "
                                "communes…) : ce texte est imprimé sur les contrats."),
                 QStringLiteral("• La taxe de séjour n'est pas soumise à la TVA en France, en Belgique, en Suisse et "
                                "au Luxembourg : elle est retirée de la base, et la facture affiche « Total HT (hors "
                                "taxe de séjour) ». Au Québec, la TPS et la TVQ s'appliquent aussi à la taxe sur "
                                "l'hébergement."),
                 QStringLiteral("• En Belgique, choisissez le régime de TVA : « Exemptée » (location sans services "
                                "hôteliers, le cas le plus courant), « Franchise » (services fournis, chiffre "
                                "d'affaires inférieur à 25 000 € HTVA) ou « Assujetti » (TVA de 12 %). La mention "
                                "légale des factures suit ce choix."),
                 QStringLiteral("• En Suisse, l'assujettissement n'est obligatoire qu'à partir de 100 000 CHF de "
                                "chiffre d'affaires annuel, le taux spécial de 3,8 % couvre l'hébergement et le "
                                "petit-déjeuner, et une taxe communale d'hébergement par personne et par nuit est à "
                                "ajouter à la taxe de séjour dans le tarif forfaitaire."),
                 QStringLiteral("• Au Luxembourg, le taux de TVA de l'hébergement est de 3 %, la franchise "
                                "s'applique sous 50 000 € de chiffre d'affaires, et seule une dizaine de communes "
                                "perçoivent une taxe de séjour : « Pourcentage » pour la Ville de Luxembourg (3 % du "
                                "montant hors TVA), sinon un tarif par personne ou par chambre et par nuit."),
                 QStringLiteral("• Les taux sont donnés à titre indicatif et peuvent évoluer : vérifiez-les auprès "
                                "de l'administration fiscale ou d'un expert-comptable."),
             })},
            {QStringLiteral("État descriptif"),
             paragraphes({
                 QStringLiteral("• En France, un état descriptif des lieux doit être remis au locataire avant la "
                                "signature et annexé au contrat de location saisonnière."),
                 QStringLiteral("• Dans la carte « État descriptif », choisissez « Rédigé dans Tavronik » pour "
                                "compléter un modèle aux rubriques officielles (situation, logement, couchages, "
                                "équipements, extérieurs, services…) ou « PDF joint » pour utiliser un document déjà "
                                "mis en page."),
                 QStringLiteral("• Dans le texte rédigé, les lignes EN MAJUSCULES deviennent des titres ; l'adresse, "
                                "la capacité, le classement, le numéro d'enregistrement et le bailleur viennent de la "
                                "fiche de l'hébergement. « Aperçu PDF » montre le résultat."),
                 QStringLiteral("• L'état descriptif est ajouté en dernières pages de chaque contrat, qui le cite en "
                                "annexe. Il est figé à la première émission, comme les conditions générales : un "
                                "contrat réimprimé reste identique même si l'état descriptif de l'hébergement change "
                                "ensuite."),
                 QStringLiteral("• Pour appliquer un nouvel état descriptif à un contrat pas encore signé : menu "
                                "« … » du séjour › « Régénérer avec les conditions et le descriptif actuels », puis "
                                "générez à nouveau le contrat."),
                 QStringLiteral("• Pour le remettre avant la signature, utilisez « Envoyer l'état descriptif par "
                                "mail » dans le menu d'un séjour."),
             })},
            {QStringLiteral("Conditions d'annulation & Tarifs"),
             paragraphes({
                 QStringLiteral("• La politique d'annulation affichée sur les contrats se règle par hébergement."),
                 QStringLiteral("• Les tarifs de basse, moyenne et haute saison se fixent à la nuit, à la semaine et "
                                "au mois. Un mois compte 30 nuits, et le tarif retenu est toujours la combinaison la "
                                "moins chère pour le voyageur."),
                 QStringLiteral("• Le champ « Ménage par défaut » pré-remplit chaque nouveau séjour, où il reste "
                                "modifiable. Un montant de 0 signifie que le ménage n'est pas facturé à part."),
             })},
            {QStringLiteral("Dépôt de garantie"),
             paragraphes({
                 QStringLiteral("• Un montant par défaut, un mode de dépôt (chèque non encaissé, empreinte bancaire, "
                                "virement…) et un délai de restitution se règlent par hébergement."),
                 QStringLiteral("• Ces valeurs pré-remplissent chaque séjour ; un montant de 0 signifie qu'aucun "
                                "dépôt n'est demandé."),
                 QStringLiteral("• Le dépôt n'entre dans aucun total, car ce n'est pas un revenu : il est imprimé sur "
                                "le contrat avec le délai de restitution, et en mention sur la facture."),
             })},
            {QStringLiteral("Taxe de séjour"),
             paragraphes({
                 QStringLiteral("• Choisissez le mode de calcul : un tarif par personne et par nuit pour un "
                                "hébergement classé, ou un pourcentage du prix de la nuitée pour un hébergement non "
                                "classé, avec un plafond facultatif. Le plafond est la part communale avant les taxes "
                                "additionnelles (à Paris 4,90 €, et non le total de 15,93 €)."),
                 QStringLiteral("• Les taxes additionnelles se saisissent par leur total en % ; elles s'ajoutent "
                                "toutes à la taxe de la commune : 10 % pour le département dans le cas général, "
                                "225 % en Île-de-France (10 % départementale, 15 % Société des grands projets, "
                                "200 % Île-de-France Mobilités), 44 % là où s'applique une taxe régionale de 34 % "
                                "pour une ligne nouvelle (Provence-Côte d'Azur, Sud-Ouest…). Le détail figure sur le "
                                "site de la commune."),
                 QStringLiteral("• Le barème est voté par la commune et révisé chaque année : l'application applique "
                                "ce que vous saisissez et ne connaît aucun taux officiel. Vérifiez-le auprès de la "
                                "commune ou de la communauté de communes."),
                 QStringLiteral("• Au Québec, elle s'appelle « Taxe sur l'hébergement » : 3,5 % du prix des nuitées, "
                                "ménage exclu, quel que soit le nombre de personnes, et aucune taxe au-delà de "
                                "31 jours."),
                 QStringLiteral("• Les mineurs sont exonérés : seuls les adultes déclarés sur le séjour sont "
                                "comptés."),
             })},
        },
    };
}

// One of the sections mixes numbered steps with bullets. Steps 1 to 6 carry their number in the
// literal, so paragraphes() joins both kinds alike, and adding or removing a step means
// renumbering the following ones by hand. The words between « » name controls, statuses and menu
// entries of the interface: they are copies, and renaming a control does not change them.
CarteAide carteReservations()
{
    // Several rules here are also told by other cards, and a change of behaviour has to reach both
    // places. The tourist tax brought to zero when the platform collects it answers to « Collecte
    // TS » in carteParametres(), and the conditions and descriptive statement frozen when a
    // contract is issued are described in carteHebergements() too. The payment reminders have two
    // different spans that are easy to mix up: the window at opening lists the arrivals of the
    // next 2 days and the unpaid stays under way or past, while the system notification comes on
    // the eve of an arrival, at 18 h.
    return {
        QStringLiteral("list.bullet.rectangle"),
        QStringLiteral("3. Réservations"),
        QStringLiteral("Gestion complète des séjours, plannings, contrats et factures en direct."),
        {
            {QStringLiteral("Filtres & Navigation dans le planning"),
             paragraphes({
                 QStringLiteral("• Sélectionnez un hébergement dans la barre latérale pour filtrer vos "
                                "réservations."),
                 QStringLiteral("• Naviguez à travers les filtres d'années pour consulter l'historique ou les séjours "
                                "à venir."),
             })},
            {QStringLiteral("Ajouter une nouvelle réservation"),
             paragraphes({
                 QStringLiteral("1. Cliquez sur le bouton « + Nouvelle réservation »."),
                 QStringLiteral("2. Choisissez le gîte et les dates d'arrivée et de départ ; le départ suit tout "
                                "décalage de l'arrivée, en gardant la durée du séjour."),
                 QStringLiteral("3. Indiquez le nombre d'adultes et de mineurs ; un avertissement s'affiche si le "
                                "total dépasse la capacité de l'hébergement, sans jamais empêcher l'enregistrement."),
                 QStringLiteral("4. Choisissez un client dans le répertoire, ou saisissez le nom, l'adresse, le "
                                "téléphone et l'e-mail, ce qui crée automatiquement une fiche client."),
                 QStringLiteral("5. Le montant est calculé d'après la grille tarifaire ; cochez « Tarif négocié » "
                                "pour le saisir librement."),
                 QStringLiteral("6. Les frais de ménage et le dépôt de garantie viennent de l'hébergement et restent "
                                "modifiables pour ce séjour."),
                 QStringLiteral("• Les montants s'affichent dans la monnaie de l'hébergement choisi."),
                 QStringLiteral("• Pour un séjour gratuit (famille, amis), la case « Invité (séjour offert) », à "
                                "droite de « Montant saisi manuellement », met tous les montants à zéro (prix, "
                                "ménage, taxe de séjour, acompte, dépôt de garantie) : le séjour apparaît dans le "
                                "calendrier et bloque ses dates sans compter dans les revenus ni dans les rappels de "
                                "règlement. La décocher revient au tarif."),
                 QStringLiteral("• Le lendemain du départ, un séjour « Confirmée » ou « En attente » passe "
                                "automatiquement à « Terminée » (au lancement de l'application ou à son retour au "
                                "premier plan) ; les séjours annulés ne changent pas."),
                 QStringLiteral("• Règlements à vérifier : à l'ouverture de l'application (une fois par jour), une "
                                "fenêtre liste les arrivées des 2 prochains jours et les séjours en cours ou passés "
                                "dont le règlement n'est pas enregistré (case « Payé » non cochée), chacun avec "
                                "« Marquer payé » (payé aujourd'hui), « Ouvrir » (ouvrir le séjour) ou « Relancer » "
                                "(relancer le client par e-mail)."),
                 QStringLiteral("• En plus, une notification du système prévient la veille de l'arrivée à 18 h, même "
                                "application fermée, sauf pour les séjours Airbnb, GreenGo… (versés par la "
                                "plateforme)."),
             })},
            {QStringLiteral("Taxe de séjour et plateformes"),
             paragraphes({
                 QStringLiteral("• La taxe est calculée automatiquement d'après le barème de l'hébergement, le nombre "
                                "d'adultes et la durée du séjour ; le détail du calcul s'affiche sous le champ pour "
                                "vérification."),
                 QStringLiteral("• La case « Collectée par la plateforme » se coche d'elle-même pour les sources dont "
                                "la case « Collecte TS » est cochée dans Paramètres › Sources de réservation (Airbnb, "
                                "GreenGo…), et la taxe est alors ramenée à zéro : elle n'est pas facturée, la "
                                "plateforme la reverse à votre place."),
                 QStringLiteral("• Vérifiez cette case pour une source que vous avez créée vous-même."),
                 QStringLiteral("• La case « Saisie manuellement » vous rend la main sur le montant à tout moment."),
             })},
            {QStringLiteral("Générer un contrat ou une facture"),
             paragraphes({
                 QStringLiteral("• Le menu contextuel de chaque séjour, ou les boutons en bas du formulaire, génèrent "
                                "un contrat de location ou une facture à l'identité du propriétaire rattaché au "
                                "gîte."),
                 QStringLiteral("• Le séjour est enregistré automatiquement avant la génération du document : le "
                                "document reflète toujours ce qui est à l'écran."),
                 QStringLiteral("• Les conditions générales et d'annulation sont figées sur le séjour à l'émission du "
                                "contrat : un contrat réimprimé plus tard reste identique à celui qui a été signé. "
                                "L'état descriptif annexé est figé de la même façon. « Régénérer avec les conditions "
                                "et le descriptif actuels » (menu du séjour) les met à jour."),
                 QStringLiteral("• Les frais de ménage, le dépôt de garantie et la taxe de séjour ont leur propre "
                                "ligne lorsqu'ils s'appliquent, et sont omis sinon."),
                 QStringLiteral("• Contrats et factures suivent le pays de l'hébergement : monnaie, identifiant du "
                                "bailleur, taux et mentions de TVA, nom et bénéficiaire de la taxe de séjour."),
                 QStringLiteral("• Quand la plateforme collecte la taxe de séjour, le contrat l'indique (« collectée "
                                "et reversée par Airbnb ») au lieu d'afficher un montant nul."),
             })},
        },
    };
}

// Describes a link that works in both directions: choosing a client fills in the stay, and a
// traveller typed into a stay creates a client record. Step 4 of the list in carteReservations()
// tells the second half as well, so both texts change together if the automatic creation does. The
// last paragraph adds that an address corrected in a stay is carried back to the record, which
// matters to a reader who expects the stay to hold a private copy.
CarteAide carteClients()
{
    // The symbol name is an ordinary string, so a misspelt one compiles and goes unnoticed until
    // the card is drawn. The summaries of the cards are closed by a full stop and the titles are
    // not; a new card should follow the same pattern to look like its neighbours.
    return {
        QStringLiteral("person.2"),
        QStringLiteral("4. Clients"),
        QStringLiteral("Répertoire et suivi de vos voyageurs."),
        {
            {QStringLiteral("Gestion du répertoire"),
             paragraphes({
                 QStringLiteral("• Retrouvez la liste complète de vos voyageurs enregistrés, triée par ordre "
                                "alphabétique."),
                 QStringLiteral("• Ajoutez, modifiez ou supprimez les fiches clients (coordonnées postales, e-mail, "
                                "téléphone)."),
             })},
            {QStringLiteral("Lien avec les réservations"),
             paragraphes({
                 QStringLiteral("• Choisir un client dans un séjour remplit d'un coup son nom, son adresse, son "
                                "téléphone et son e-mail."),
                 QStringLiteral("• À l'inverse, un voyageur saisi directement dans un séjour crée sa fiche dans le "
                                "répertoire, adresse comprise."),
                 QStringLiteral("• Corriger l'adresse depuis un séjour met à jour la fiche du répertoire : vous "
                                "saisissez l'information là où elle est sous vos yeux."),
             })},
        },
    };
}

// Explains two ways of dating the same money. Take a stay that arrives in January, with a deposit
// paid the November before and the balance paid on arrival. By stay, the whole amount falls in
// January. By receipt, the deposit counts in November, thus in the earlier year, and the balance
// in January, each on condition that its « Payé » box is ticked. Both views leave out the tourist
// tax, which is why the section ends by sending the reader to the card on that tax.
CarteAide carteRevenus()
{
    // « rubrique 6 » is a typed reference to the number in the title of carteTaxeSejour() and has
    // to follow it. The CSV file name given as an example contains a year that is plain text too
    // and does not advance with the calendar. The section on currencies describes one export per
    // currency: with a gîte in France and a chalet in Switzerland, the reader makes two, one in
    // euros and one in francs, and the currency in the file name tells them apart.
    return {
        QStringLiteral("eurosign.circle"),
        QStringLiteral("5. Revenus"),
        QStringLiteral("Suivi financier, analyses et chiffre d'affaires."),
        {
            {QStringLiteral("Analyse financière par hébergement"),
             paragraphes({
                 QStringLiteral("• Consultez les graphiques et les tableaux récapitulatifs de vos revenus filtrables "
                                "par gîte et par période."),
                 QStringLiteral("• Isolez facilement le chiffre d'affaires généré par les nuitées et le suivi des "
                                "taxes collectées."),
             })},
            {QStringLiteral("Par séjour ou par encaissement"),
             paragraphes({
                 QStringLiteral("• « Par séjour » : le montant de chaque séjour (hors taxe de séjour), dans le mois de "
                                "son arrivée, que le client ait payé ou non, pour suivre l'activité et le "
                                "remplissage."),
                 QStringLiteral("• « Par encaissement » : les sommes réellement reçues, à leurs dates de règlement "
                                "(acompte, puis solde), hors taxe de séjour. En France, c'est la base habituelle de "
                                "la déclaration de chiffre d'affaires d'une micro-entreprise."),
                 QStringLiteral("• Un règlement n'apparaît dans les encaissements que si sa case « Payé » est cochée "
                                "dans le séjour, avec la bonne date : un acompte reçu pour un séjour de l'année "
                                "suivante compte dans l'année où il a été reçu."),
                 QStringLiteral("• L'export CSV suit la vue affichée : dans la vue « Par encaissement », il produit le "
                                "relevé mois par mois et le détail des règlements."),
                 QStringLiteral("• La taxe de séjour collectée se déclare depuis sa propre page (voir la "
                                "rubrique 6)."),
             })},
            {QStringLiteral("Plusieurs monnaies"),
             paragraphes({
                 QStringLiteral("• Les montants s'affichent dans la monnaie des hébergements, et des monnaies "
                                "différentes ne sont jamais additionnées."),
                 QStringLiteral("• Quand les hébergements affichés utilisent plusieurs monnaies (par exemple un gîte "
                                "en France et un chalet en Suisse), un sélecteur « Monnaie » apparaît à droite des "
                                "années : les totaux, le tableau mensuel, le détail des séjours et la répartition par "
                                "source portent sur la monnaie choisie."),
                 QStringLiteral("• Les exports CSV et PDF suivent la monnaie affichée ; avec plusieurs monnaies, la "
                                "monnaie figure dans le titre et dans le nom du fichier (par exemple "
                                "« Revenus_2026_CHF.csv »), un export par monnaie."),
             })},
        },
    };
}

// Tells how a stay that spans two months is shared between them. From 30 November to 2 December
// there are two nights, the one that begins on the 30th and the one that begins on 1 December,
// because the day of departure has no night of its own. Each month therefore takes one night and
// half the tax: 5,00 € would give 2,50 € to each. The example in the text has to keep dates on
// both sides of a month's end, or it no longer shows anything.
CarteAide carteTaxeSejour()
{
    // Adult nights are the adults multiplied by the nights: 2 adults and 1 minor staying 3 nights
    // make 6 adult nights, and the minor's 3 nights are reported apart, in the detail and in the
    // export. The quarterly subtotals follow months 3, 6, 9 and 12. The country section covers the
    // five countries named in carteHebergements(), in the same order, and repeats some of its
    // rules, such as the 3 % of the city of Luxembourg, so a correction made in one card has to be
    // made in the other.
    return {
        QStringLiteral("building.columns"),
        QStringLiteral("6. Taxe de séjour"),
        QStringLiteral("Récapitulatif mensuel de la taxe collectée, pour la déclaration à la commune."),
        {
            {QStringLiteral("Déclarer chaque mois"),
             paragraphes({
                 QStringLiteral("• Ouvrez la page « Taxe de séjour » dans le menu Gestion et choisissez l'année. La "
                                "page suit le filtre « Hébergement actif » : sélectionner un hébergement ne déclare "
                                "que ses propres séjours."),
                 QStringLiteral("• Pour chaque mois, le tableau donne le nombre de séjours, de nuitées, de nuitées "
                                "adultes (adultes × nuits), le prix des nuitées (hors ménage et taxes) et la taxe "
                                "collectée, avec un sous-total par trimestre après mars, juin, septembre et décembre "
                                "pour les déclarations trimestrielles."),
                 QStringLiteral("• Un clic sur un mois affiche son détail (client, dates, nuits, adultes, mineurs et "
                                "taxe), et un double-clic sur une ligne ouvre le séjour pour le corriger."),
             })},
            {QStringLiteral("Règles de calcul"),
             paragraphes({
                 QStringLiteral("• Un séjour à cheval sur deux mois est réparti selon ses nuits : un séjour du "
                                "30 novembre au 2 décembre compte une nuit en novembre et une en décembre, et sa taxe "
                                "est partagée au prorata, au centime près."),
                 QStringLiteral("• Les séjours « En attente » ou annulés ne comptent pas : la taxe n'est due que pour "
                                "un séjour qui a eu lieu."),
                 QStringLiteral("• Les séjours dont la plateforme collecte la taxe (Airbnb, etc.) sont listés pour "
                                "mémoire, marqués « Plateforme », sans montant, puisque la plateforme la reverse "
                                "elle-même."),
                 QStringLiteral("• Le montant retenu est celui enregistré dans chaque séjour. Après un changement de "
                                "barème, l'ouverture du séjour affiche un avertissement qui propose d'appliquer le "
                                "nouveau calcul."),
             })},
            {QStringLiteral("Selon le pays"),
             paragraphes({
                 QStringLiteral("• France : la déclaration demande les nuitées des personnes assujetties (adultes) et "
                                "celles des personnes exonérées (mineurs). Pour un hébergement non classé, le prix "
                                "des nuitées est la base du pourcentage."),
                 QStringLiteral("• Belgique : à Bruxelles, la taxe est due par chambre, et une colonne « Nuitées "
                                "chambres » s'affiche pour les hébergements réglés « par chambre »."),
                 QStringLiteral("• Suisse : les mineurs (exonérés ou à demi-tarif selon la commune) figurent dans le "
                                "détail et dans l'export (nuitées mineurs)."),
                 QStringLiteral("• Luxembourg : selon la commune, nuitées par personne, par chambre, ou prix des "
                                "nuitées hors TVA pour la Ville de Luxembourg (3 %)."),
                 QStringLiteral("• Québec : la taxe sur l'hébergement se déclare à Revenu Québec avec la TPS et la "
                                "TVQ, souvent par trimestre, et le prix des nuitées affiché est avant taxes."),
             })},
            {QStringLiteral("Export"),
             paragraphes({
                 QStringLiteral("• « Exporter ce mois », dans le détail, crée un fichier CSV à joindre à la "
                                "déclaration ou à recopier sur le site de la commune."),
                 QStringLiteral("• « Exporter CSV », en haut de la page, exporte toute l'année affichée : le "
                                "récapitulatif par mois et par trimestre, puis le détail des séjours (nuitées adultes "
                                "et mineurs, chambres le cas échéant, prix des nuitées, taxe)."),
                 QStringLiteral("• Les fichiers CSV exportés s'ouvrent dans Excel, Numbers ou LibreOffice. Avec "
                                "plusieurs monnaies, choisissez la monnaie à droite des années et faites un export "
                                "par monnaie."),
             })},
        },
    };
}

// Sends the reader to the accommodations page for the currency, the VAT rate and the legal
// wording, and quotes no figure itself. A new rate is therefore edited in carteHebergements() and
// leaves this card as it is. What does tie the two together is the Québec case, named here as TPS
// and TVQ in place of a single VAT rate.
CarteAide carteFactures()
{
    // The colours of the payment status, green for settled and orange for pending, are words in a
    // sentence and not values read from a palette. If the list of invoices changes its colours,
    // this paragraph has to be edited as well.
    return {
        QStringLiteral("doc.text"),
        QStringLiteral("7. Factures"),
        QStringLiteral("Édition, suivi et gestion de la facturation."),
        {
            {QStringLiteral("Historique et émission"),
             paragraphes({
                 QStringLiteral("• Retrouvez l'ensemble de vos factures émises, classées par ordre "
                                "antéchronologique."),
                 QStringLiteral("• Visualisez en un clin d'œil le statut de paiement (soldé en vert ou en attente en "
                                "orange)."),
             })},
            {QStringLiteral("Export et partages"),
             paragraphes({
                 QStringLiteral("• Générez instantanément vos factures en PDF mis en page et envoyez-les par e-mail à "
                                "vos voyageurs en un clic."),
                 QStringLiteral("• Chaque facture porte la monnaie, le taux de TVA (ou la TPS et la TVQ au Québec) et "
                                "la mention légale du pays de son hébergement, réglés dans la page Hébergements."),
             })},
        },
    };
}

// Presents the attachment of a document to an accommodation as a link kept outside the document.
// Two rules follow from that and are spelled out because they may surprise: the file keeps its
// name when it is attached, and renaming or moving it in a file manager loses the link, while
// moves made inside the application are followed. Generated contracts and invoices are the
// exception, since they are recognised by the accommodation's name in their file name. If the way
// the link is stored changes, these paragraphs change together.
CarteAide carteDocuments()
{
    // The name of the hidden file is typed out in full, with its leading dot, and has to match the
    // name under which the program saves the links, or a reader looking for it will not find it.
    // The list of extensions in the last section is typed as well and not taken from an import
    // filter: a newly accepted format has to be added by hand. Being a single paragraph, that
    // section does without paragraphes().
    return {
        QStringLiteral("folder"),
        QStringLiteral("8. Documents"),
        QStringLiteral("Centralisation, classement automatique et gestion dynamique des fichiers."),
        {
            {QStringLiteral("Détection dynamique des dossiers"),
             paragraphes({
                 QStringLiteral("• L'application détecte automatiquement, en temps réel, chaque sous-dossier du "
                                "dossier Documents (y compris les dossiers créés à la main, comme « TEST »)."),
                 QStringLiteral("• Chaque dossier détecté s'affiche sous forme de pastille cliquable dans la barre "
                                "d'onglets."),
             })},
            {QStringLiteral("Navigation & Glisser-Déposer"),
             paragraphes({
                 QStringLiteral("• Filtrez l'affichage via les onglets dynamiques du haut."),
                 QStringLiteral("• Glissez-déposez vos fichiers directement sur l'application ou utilisez le bouton "
                                "« Importer » pour les ranger instantanément."),
             })},
            {QStringLiteral("Documents par hébergement"),
             paragraphes({
                 QStringLiteral("• Avec un hébergement sélectionné, la page affiche d'abord ses documents, puis à part "
                                "ceux qui ne sont rattachés à aucun hébergement, qui restent visibles quel que soit le "
                                "filtre."),
                 QStringLiteral("• Le bouton à droite de chaque document indique son hébergement, ou « Attribuer » "
                                "s'il n'en a pas, et permet de le rattacher à un hébergement, d'en changer ou de "
                                "choisir « Aucun hébergement »."),
                 QStringLiteral("• Un document importé pendant qu'un hébergement est sélectionné lui est rattaché "
                                "automatiquement."),
                 QStringLiteral("• L'application ne renomme jamais un fichier : le lien est enregistré dans un fichier "
                                "caché du dossier Documents (.tavronik-attributions.json), partagé avec vos autres "
                                "ordinateurs par le stockage réseau, et les contrats et factures générés par "
                                "l'application, dont le nom porte celui de l'hébergement, sont reconnus "
                                "automatiquement."),
                 QStringLiteral("• Un document renommé ou déplacé directement dans le gestionnaire de fichiers perd "
                                "son rattachement et doit être attribué à nouveau ; les déplacements faits dans "
                                "l'application sont suivis."),
             })},
            {QStringLiteral("Formats pris en charge"),
             QStringLiteral("• PDF (.pdf), Microsoft Word (.docx, .doc), Apple Pages (.pages), Images (.jpg, .jpeg, "
                            ".png).")},
        },
    };
}

// The application's calendar lives in the desktop calendar service
// (evolution-data-server), which the desktop's calendar applications show:
// the guidance sends the owner there.
CarteAide carteCalendrier()
{
    // The text refers to its own sections by letter, and textesCalendrier() gives the same two
    // ways the same letters, so their order cannot change in one place alone. A stay fills whole
    // days from the arrival to the eve of the departure: arriving on the 10th and leaving on the
    // 13th covers the 10th, 11th and 12th, which leaves the 13th to the next arrival. The command
    // the reader has to type is split over two literals, and the space at the end of the first
    // keeps the two service names apart.
    return {
        QStringLiteral("calendar"),
        QStringLiteral("9. Calendrier : synchronisation et export"),
        QStringLiteral("Retrouver vos séjours dans l'application d'agenda de votre bureau, ou dans un autre agenda."),
        {
            {QStringLiteral("A. Synchronisation avec l'agenda du bureau (recommandé)"),
             paragraphes({
                 QStringLiteral("• Activez Paramètres › Calendrier › « Synchroniser les séjours avec le "
                                "Calendrier » : l'application crée un calendrier « Tavronik – Arrivées » (en corail) "
                                "dans le service d'agenda du bureau, celui que lisent Agenda de GNOME et Evolution."),
                 QStringLiteral("• Chaque création, modification, annulation ou suppression d'un séjour met à jour ce "
                                "calendrier, sans aucun export. Chaque séjour y apparaît en journées entières, de "
                                "l'arrivée à la veille du départ, avec un rappel à 9h00 le jour de l'arrivée."),
                 QStringLiteral("• Où le voir : dans l'application d'agenda du bureau (Agenda de GNOME, "
                                "Evolution…), dans la liste des agendas, sous le compte qui le contient (« Sur cet "
                                "ordinateur » pour un agenda local) ; cochez-le pour afficher ses séjours."),
                 QStringLiteral("• Le calendrier reflète la base ouverte dans l'application : avant d'ouvrir une base "
                                "de test, décochez la synchronisation, et recochez-la de retour sur la vraie base."),
                 QStringLiteral("• Un calendrier supprimé par erreur dans l'application d'agenda est recréé par "
                                "l'application d'elle-même (ou par un clic sur « Resynchroniser »)."),
                 QStringLiteral("• En cas de message « Accès au Calendrier refusé » : vérifiez que le service d'agenda "
                                "du bureau (evolution-data-server) est installé, puis décochez et recochez la case "
                                "dans les Paramètres. Si le message reste, quittez l'application, tapez dans un "
                                "terminal la commande « systemctl --user restart evolution-source-registry "
                                "evolution-calendar-factory », qui redémarre le service d'agenda de votre session, "
                                "relancez l'application et recochez la case."),
             })},
            {QStringLiteral("B. Export des arrivées (.ics)"),
             paragraphes({
                 QStringLiteral("• Le bouton « Exporter les arrivées (.ics) » de la barre latérale enregistre un "
                                "fichier des séjours, avec un rappel à 9h00 le jour de chaque arrivée, que tout "
                                "agenda sait importer (Agenda de GNOME, Evolution, Thunderbird, Google Agenda, "
                                "Outlook…)."),
                 QStringLiteral("• L'export n'est pas nécessaire à la synchronisation (A) : c'est un instantané des "
                                "séjours à un moment donné, qui ne se met jamais à jour."),
                 QStringLiteral("• Pour vous abonner au fichier sur cet ordinateur sans la synchronisation : exportez "
                                "toujours dans le même dossier sous le même nom (Arrivees_Tavronik.ics), en "
                                "remplaçant l'ancien fichier. Dans Evolution, Fichier › Nouveau › Agenda, choisissez "
                                "le type « Sur cet ordinateur », puis l'utilisation d'un fichier iCalendar existant, "
                                "et désignez Arrivees_Tavronik.ics, sans autoriser Evolution à le modifier ; gardez "
                                "les rappels de cet agenda activés pour recevoir celui de 9h00. Evolution relit le "
                                "fichier à chaque nouvel export."),
                 QStringLiteral("• Limites : un abonnement à un fichier reste sur cet ordinateur (il ne vous suit pas "
                                "sur un téléphone) et ne change qu'après un nouvel export. Abonnement et "
                                "synchronisation ne s'utilisent pas ensemble, sinon les séjours apparaissent en "
                                "double."),
             })},
        },
    };
}

// Covers the settings common to all accommodations, the reason carteSelecteur() gives for the
// selector being greyed on that page. Two boxes that are easy to confuse are kept apart here: «
// Versement » is about who receives the price of the stay, « Collecte TS » about who collects the
// tourist tax. They are independent, so four combinations exist. With the first ticked and the
// second not, the price is typed by hand, net of commission, and the owner still collects the tax
// from the traveller.
CarteAide carteParametres()
{
    // Both forms of section text yield one string: a bare literal for a single paragraph,
    // paragraphes() for several. Giving the general-conditions or demonstration section a second
    // bullet means wrapping both in paragraphes(); appended as one more adjacent literal, the
    // bullet would follow on the same line as the first. The default folder in the storage section
    // is typed text too, and has to be edited if the default location changes.
    return {
        QStringLiteral("gearshape"),
        QStringLiteral("10. Paramètres"),
        QStringLiteral("Configuration commune à tous les hébergements : sources, conditions générales et stockage."),
        {
            {QStringLiteral("Sources de réservation"),
             paragraphes({
                 QStringLiteral("• Personnalisez vos sources de réservation (Direct, Airbnb, GreenGo, Wonderbox, "
                                "etc.), attribuez-leur des couleurs distinctes et suivez leur utilisation."),
                 QStringLiteral("• « Versement » : la plateforme encaisse le prix du séjour et vous verse un montant. "
                                "Le prix se saisit alors à la main, commission déduite, et le ménage n'est pas "
                                "détaillé."),
                 QStringLiteral("• « Collecte TS » : la plateforme collecte aussi la taxe de séjour et la reverse "
                                "elle-même à la commune (Airbnb, GreenGo…). Sur les séjours de cette source, la taxe "
                                "est ramenée à zéro."),
                 QStringLiteral("• Les deux cases sont indépendantes : Wonderbox, par exemple, fonctionne par "
                                "versement mais ne collecte pas la taxe de séjour, que vous percevez auprès du "
                                "voyageur."),
             })},
            {QStringLiteral("Conditions générales des contrats"),
             QStringLiteral("• Modifiez le texte des conditions générales communes qui s'appliquent à l'ensemble de "
                            "vos contrats de location.")},
            {QStringLiteral("Stockage des données & Partage NAS"),
             paragraphes({
                 QStringLiteral("• Gérez l'emplacement de vos données (stockage local par défaut dans "
                                "`~/Documents/Tavronik/` ou liaison avec un NAS/disque externe)."),
                 QStringLiteral("• Utilisez l'option de migration pour copier vos données et documents vers un nouvel "
                                "emplacement ou lier un dossier existant."),
             })},
            {QStringLiteral("Données de démonstration"),
             QStringLiteral("• Des clients et réservations fictifs sont fournis pour découvrir l'application. "
                            "Supprimez-les depuis les Paramètres (« Données de démonstration ») avant de saisir vos "
                            "propres données.")},
        },
    };
}

} // namespace

// Gives the whole help, the selector card first and then cards 1 to 10. The callers share one
// constant list and receive a reference to it, so a caller that wants to filter or reorder the
// cards works on a copy. Such a copy is cheap, because a QList shares its data until one of the
// copies is modified.
const QList<CarteAide>& cartes()
{
    // Built once, on the first call, even if two threads arrive together, since C++ guards the
    // initialisation of a local static. The order goes row by row, from left to right, and has to
    // agree with the numbers typed in the titles. The unnumbered selector card takes index 0, so
    // index and number coincide: carteTaxeSejour() is at index 6 and its title begins with « 6. ».
    // A new builder has no effect on the list until it is called here.
    static const QList<CarteAide> liste{
        carteSelecteur(), carteTableauDeBord(), carteHebergements(), carteReservations(),
        carteClients(),   carteRevenus(),       carteTaxeSejour(),   carteFactures(),
        carteDocuments(), carteCalendrier(),    carteParametres(),
    };
    // The reference remains valid until static objects are destroyed at the end of the program, so
    // the destructor of another static object should not rely on it.
    return liste;
}

// Gives the title of the calendar card exactly as it appears in cartes(), its number included. A
// caller can therefore recognise that card by comparing titles, or name it in a sentence. Taking
// the title from the builder, where it is typed once, keeps the two equal when the card is
// renumbered or renamed.
const QString& titreCarteCalendrier()
{
    // Builds a separate calendar card, keeps its title and discards the rest; the static makes
    // this happen once. Reading the title from cartes() would mean relying on an index, 9 at
    // present, which would shift as soon as a card were inserted before it.
    static const QString titre = carteCalendrier().title;
    // The title is held apart from the list, so it makes no difference which of the two accessors
    // is called first.
    return titre;
}

// The sentence that leads into textesCalendrier(). It ends with a colon and announces two ways,
// which are entries A and B of that list; the third entry is a warning and not a way of its own.
// Adding a real third way means changing « deux » here as well.
const QString& phraseCalendrier()
{
    // The static is what makes returning a reference possible: a plain local string would be
    // destroyed on return and leave the caller with a dangling reference. The characters
    // themselves are laid out at compile time by QStringLiteral, so the first call has little to
    // do.
    static const QString phrase =
        QStringLiteral("Tavronik propose deux façons, indépendantes, de retrouver vos séjours dans un agenda :");
    return phrase;
}

// A short form of what carteCalendrier() explains at length, cut into pairs of an introduction and
// the text that follows it. Both forms state that the synchronisation is the recommended way, that
// an exported file is not kept up to date, and that using both in one agenda shows the stays
// twice. These statements have to be revised in both places.
const QList<TexteIntroduit>& textesCalendrier()
{
    // In entries A and B the second string continues the first: it begins with a space and a
    // colon, so placing the two one after the other gives a complete sentence and the caller adds
    // no separator. Dropping that beginning would run the introduction into the text. The last
    // entry has no introduction, which is why its text begins with a capital letter and without
    // the colon; a caller has to accept such an entry and not expect a heading in each pair.
    static const QList<TexteIntroduit> textes{
        {QStringLiteral("A. La synchronisation (réglage dans les Paramètres)"),
         QStringLiteral(" : Tavronik tient lui-même à jour un calendrier « Tavronik – Arrivées » dans le service "
                        "d'agenda de votre bureau, que montre votre application d'agenda (Agenda de GNOME, "
                        "Evolution…). Aucun fichier, aucun export : chaque séjour enregistré y est ajouté, modifié ou "
                        "retiré tout seul. C'est la solution recommandée sur cet ordinateur.")},
        {QStringLiteral("B. L'export (bouton « Exporter les arrivées (.ics) »)"),
         QStringLiteral(" : il crée un fichier des séjours au moment du clic, qui ne se met jamais à jour, et sert à "
                        "importer vos séjours dans un autre agenda (Google Agenda, Outlook…), à les envoyer à "
                        "quelqu'un (la personne qui fait le ménage…) ou à garder une copie datée.")},
        {QString(), QStringLiteral("N'utilisez pas les deux dans le même agenda : vos séjours apparaîtraient en "
                                   "double.")},
    };
    // Looping over this constant reference leaves the shared data alone, whereas asking a
    // non-constant copy for its iterators may make it duplicate the list.
    return textes;
}

} // namespace contenuaide
