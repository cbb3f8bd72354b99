/*
 * Swaps the document font for a copy without hinting programs while a document is drawn, then puts
 * the installed face's glyphs back into the finished PDF. pourDessin() changes the family before
 * drawing. retablir() takes the bytes afterwards, finds the embedded subsets by their name table,
 * traces their glyphs to the face through ToUnicode and rewrites those that differ. Both share one
 * Copies, built on first use, whose cache of glyphs grows in retablir() without a lock, so calls
 * must not overlap. When the copies cannot be made, the family stays empty and both functions
 * return what they were given.
 */
#include "platform/pdf/GlyphesDocument.h"

#include "platform/pdf/PoliceDocument.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QHash>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace glyphesdocument {
namespace {

// ---- TrueType tables -------------------------------------------------------

constexpr quint32 etiquette(const char (&t)[5])
{
    // The first letter goes in the highest byte, as tags are stored in the font: "glyf" gives
    // 0x676C7966. The cast to uchar keeps a negative char from spreading its sign over the other
    // bytes.
    return quint32(uchar(t[0])) << 24 | quint32(uchar(t[1])) << 16 | quint32(uchar(t[2])) << 8 | quint32(uchar(t[3]));
}

constexpr quint32 kGlyf = etiquette("glyf");
constexpr quint32 kLoca = etiquette("loca");
constexpr quint32 kHead = etiquette("head");
constexpr quint32 kHhea = etiquette("hhea");
constexpr quint32 kHmtx = etiquette("hmtx");
constexpr quint32 kMaxp = etiquette("maxp");
constexpr quint32 kName = etiquette("name");
constexpr quint32 kOs2 = etiquette("OS/2");

// Reads past the end give 0 rather than fail, so the table readers check sizes just where a zero
// would mislead them.
quint16 lire16(const QByteArray& d, qsizetype at)
{
    return at >= 0 && at + 2 <= d.size() ? qFromBigEndian<quint16>(d.constData() + at) : 0;
}

// The same bits read as signed: 0xFFFF gives -1, which as a contour count marks a composite glyph.
qint16 lireSigne16(const QByteArray& d, qsizetype at)
{
    return qint16(lire16(d, at));
}

quint32 lire32(const QByteArray& d, qsizetype at)
{
    return at >= 0 && at + 4 <= d.size() ? qFromBigEndian<quint32>(d.constData() + at) : 0;
}

// A write that does not fit is dropped. data() detaches a shared array first, so other holders of
// the same bytes keep theirs unchanged.
void ecrire16(QByteArray& d, qsizetype at, quint16 v)
{
    if (at >= 0 && at + 2 <= d.size())
        qToBigEndian(v, d.data() + at);
}

void ecrire32(QByteArray& d, qsizetype at, quint32 v)
{
    if (at >= 0 && at + 4 <= d.size())
        qToBigEndian(v, d.data() + at);
}

// The array must grow before the write, because ecrire16() ignores a position past the end.
void ajouter16(QByteArray& d, quint16 v)
{
    d.resize(d.size() + 2);
    ecrire16(d, d.size() - 2, v);
}

void ajouter32(QByteArray& d, quint32 v)
{
    d.resize(d.size() + 4);
    ecrire32(d, d.size() - 4, v);
}

// A font's tables by tag, in the ascending order of their tags.
using Tables = QMap<quint32, QByteArray>;

// Splits a font file by its directory. No result when the directory or one table runs past the
// end; checksums are not compared.
std::optional<Tables> lireTables(const QByteArray& fonte)
{
    const int nombre = lire16(fonte, 4);
    if (fonte.size() < 12 + 16 * qsizetype(nombre))
        return std::nullopt;
    Tables tables;
    for (int i = 0; i < nombre; ++i) {
        // A 12-byte header, then 16-byte records holding tag, checksum, offset and length: record
        // 2 starts at 44, with its offset at 52 and its length at 56.
        const qsizetype entree = 12 + 16 * qsizetype(i);
        const qsizetype debut = lire32(fonte, entree + 8);
        const qsizetype longueur = lire32(fonte, entree + 12);
        if (debut + longueur > fonte.size())
            return std::nullopt;
        tables.insert(lire32(fonte, entree), fonte.mid(debut, longueur));
    }
    return tables;
}

// Adds the table up as big-endian 32-bit words, wrapping on overflow. The zero padding matters:
// lire32() would give 0 for an incomplete last word and lose its bytes.
quint32 sommeDeControle(const QByteArray& table)
{
    QByteArray mots = table;
    while (mots.size() % 4)
        mots.append('\0');
    quint32 somme = 0;
    for (qsizetype i = 0; i < mots.size(); i += 4)
        somme += lire32(mots, i);
    return somme;
}

// Builds a font file from the tables. The directory must be sorted by tag, which the map's order
// gives for free.
QByteArray assembler(const Tables& tables)
{
    const auto nombre = quint16(tables.size());
    quint16 puissance = 1;
    quint16 exposant = 0;
    // Finds the largest power of two not above the count, for the directory's search fields. With
    // 12 tables: power 8, exponent 3, then 128, 3 and 192 - 128 = 64 are written.
    while (puissance * 2 <= nombre) {
        puissance *= 2;
        ++exposant;
    }
    QByteArray entete;
    ajouter32(entete, 0x00010000);
    ajouter16(entete, nombre);
    ajouter16(entete, quint16(puissance * 16));
    ajouter16(entete, exposant);
    ajouter16(entete, quint16(nombre * 16 - puissance * 16));
    const quint32 debut = 12 + 16 * quint32(nombre);
    QByteArray donnees;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        ajouter32(entete, it.key());
        ajouter32(entete, sommeDeControle(it.value()));
        // Offsets count from the start of the file. Both parts of the sum are multiples of 4,
        // thanks to the padding below, so each table starts aligned.
        ajouter32(entete, debut + quint32(donnees.size()));
        // The length leaves the padding out, so that lireTables() gets back the very bytes put in.
        ajouter32(entete, quint32(it.value().size()));
        donnees += it.value();
        while (donnees.size() % 4)
            donnees.append('\0');
    }
    return entete + donnees;
}

// Each glyph's description, in glyph order; empty when loca and glyf disagree.
QList<QByteArray> glyphesDe(const Tables& tables)
{
    // The field at 50 in head tells the width of the loca offsets: 1 for 32 bits, otherwise 16
    // bits holding half the real offset.
    const bool longs = lireSigne16(tables.value(kHead), 50) == 1;
    const QByteArray loca = tables.value(kLoca);
    const QByteArray glyf = tables.value(kGlyf);
    const int nombre = lire16(tables.value(kMaxp), 4);
    const auto decalage = [&](int i) -> qsizetype {
        return longs ? qsizetype(lire32(loca, 4 * qsizetype(i))) : 2 * qsizetype(lire16(loca, 2 * qsizetype(i)));
    };
    // loca has one entry more than there are glyphs, to give the end of the last one: 3 glyphs
    // need 8 bytes in short form and 16 in long form.
    if (loca.size() < (longs ? 4 : 2) * (qsizetype(nombre) + 1))
        return {};
    QList<QByteArray> glyphes;
    glyphes.reserve(nombre);
    for (int i = 0; i < nombre; ++i) {
        const qsizetype debut = decalage(i);
        const qsizetype fin = decalage(i + 1);
        // Equal offsets are valid and give an empty description, as for a space; offsets that
        // decrease or leave glyf reject the whole font.
        if (fin < debut || fin > glyf.size())
            return {};
        glyphes.append(glyf.mid(debut, fin - debut));
    }
    return glyphes;
}

// glyf and loca (long offsets) from the descriptions.
void ecrireGlyphes(Tables& tables, const QList<QByteArray>& glyphes)
{
    // Rounds up to a multiple of 4: 13 becomes 16, and 16 stays 16.
    const auto aligne = [](qsizetype n) { return (n + 3) / 4 * 4; };
    qsizetype taille = 0;
    for (const QByteArray& glyphe : glyphes)
        taille += aligne(glyphe.size());
    QByteArray glyf(taille, '\0');
    QByteArray loca(4 * (glyphes.size() + 1), Qt::Uninitialized);
    qsizetype position = 0;
    for (qsizetype i = 0; i < glyphes.size(); ++i) {
        // The next offset includes the padding, so a description read back by glyphesDe() can end
        // with up to three extra zeros.
        ecrire32(loca, 4 * i, quint32(position));
        std::copy(glyphes.at(i).cbegin(), glyphes.at(i).cend(), glyf.begin() + position);
        position += aligne(glyphes.at(i).size());
    }
    ecrire32(loca, 4 * glyphes.size(), quint32(position));
    tables[kGlyf] = glyf;
    tables[kLoca] = loca;
    // head must announce long offsets along with the new loca, or readers would take each 32-bit
    // offset for two short ones.
    ecrire16(tables[kHead], 50, 1);
}

// The glyph's description without its hinting program.
QByteArray sansProgramme(const QByteArray& glyphe)
{
    // The header is 10 bytes: the contour count and the bounding box. Anything shorter is an empty
    // glyph and has no program.
    if (glyphe.size() < 10)
        return glyphe;
    const qint16 contours = lireSigne16(glyphe, 0);
    if (contours >= 0) {
        // Each contour's last point takes 2 bytes after the header, then comes the program's
        // length. With 2 contours and a 30-byte program, bytes 0 to 13 are kept, a zero length is
        // written, and the rest resumes at 46.
        const qsizetype position = 10 + 2 * qsizetype(contours);
        const qsizetype longueur = lire16(glyphe, position);
        if (position + 2 + longueur > glyphe.size())
            return glyphe;
        QByteArray simple = glyphe.left(position);
        ajouter16(simple, 0);
        simple += glyphe.mid(position + 2 + longueur);
        return simple;
    }
    // A composite glyph: its program follows its last component.
    constexpr quint16 kMotsPourArguments = 0x0001;
    constexpr quint16 kEchelle = 0x0008;
    constexpr quint16 kAutreComposant = 0x0020;
    constexpr quint16 kEchellesXY = 0x0040;
    constexpr quint16 kMatrice = 0x0080;
    constexpr quint16 kProgramme = 0x0100;
    // Flags are edited in a copy so that the untouched glyph can still be returned when a later
    // component turns out to be cut short.
    QByteArray composite = glyphe;
    qsizetype position = 10;
    for (;;) {
        const quint16 drapeaux = lire16(composite, position);
        // A component is its flags and glyph index (4 bytes), two arguments of one or two bytes
        // each, then an optional scale of 2, 4 or 8 bytes. Word arguments with a single scale take
        // 4 + 4 + 2 = 10 bytes.
        qsizetype suivant = position + 4 + ((drapeaux & kMotsPourArguments) ? 4 : 2);
        if (drapeaux & kEchelle)
            suivant += 2;
        else if (drapeaux & kEchellesXY)
            suivant += 4;
        else if (drapeaux & kMatrice)
            suivant += 8;
        // This also bounds the loop: each turn moves on by at least 6 bytes, so a chain of
        // components that never ends runs out of data.
        if (suivant > composite.size())
            return glyphe;
        // The flag must go along with the program, or a reader would look for a program length
        // after the last component.
        ecrire16(composite, position, quint16(drapeaux & ~kProgramme));
        if (!(drapeaux & kAutreComposant))
            return composite.left(suivant);
        position = suivant;
    }
}

// The name table with the family renamed: the copy must never stand in for
// the installed face elsewhere in the application.
QByteArray renommer(const QByteArray& nom, const QString& famille)
{
    // The result depends on the arguments alone. preparer() and retablir() count on that: they
    // recognise the copy by comparing these bytes with the name table they find.
    const int nombre = lire16(nom, 2);
    const qsizetype textes = lire16(nom, 4);
    struct Entree
    {
        std::array<quint16, 4> cle; // platform, encoding, language, name
        QByteArray texte;
    };
    QList<Entree> entrees;
    for (int i = 0; i < nombre; ++i) {
        const qsizetype r = 6 + 12 * qsizetype(i);
        // A record gives its text's length at 8 and its offset at 10, counted from the start of
        // the text area and not of the table.
        Entree e{{lire16(nom, r), lire16(nom, r + 2), lire16(nom, r + 4), lire16(nom, r + 6)},
                 nom.mid(textes + lire16(nom, r + 10), lire16(nom, r + 8))};
        const quint16 id = e.cle[3];
        // Full and typographic names dropped, the family replaced.
        if (id == 4 || id == 16 || id == 17 || id == 21 || id == 22)
            continue;
        if (id == 1) {
            // Platform 1 holds one byte per character, the others UTF-16 with the high byte first:
            // a family of 10 letters takes 10 bytes here and 20 there.
            if (e.cle[0] == 1) {
                e.texte = famille.toLatin1();
            } else {
                e.texte.clear();
                for (const QChar c : famille)
                    ajouter16(e.texte, c.unicode());
            }
        }
        entrees.append(e);
    }
    QByteArray table;
    ajouter16(table, 0);
    ajouter16(table, quint16(entrees.size()));
    // The texts start right after the 6-byte header and the 12-byte records: at 66 for 5 records.
    // Records keep their original order, which readers expect to be sorted.
    ajouter16(table, quint16(6 + 12 * entrees.size()));
    QByteArray chaines;
    for (const Entree& e : std::as_const(entrees)) {
        for (const quint16 v : e.cle)
            ajouter16(table, v);
        ajouter16(table, quint16(e.texte.size()));
        ajouter16(table, quint16(chaines.size()));
        chaines += e.texte;
    }
    return table + chaines;
}

// The installed face's character map as Qt reads it (its last Unicode
// subtable, of 32-bit codes), in the one form a character is found in
// without a search (format 10, a glyph for each code of a range): Qt looks
// up every character of the basic plane to name the glyphs of each embedded
// subset. Empty when the face has no such subtable.
QByteArray carteDirecte(const QByteArray& cmap)
{
    const int nombre = lire16(cmap, 2);
    qsizetype table = -1;
    for (int i = 0; i < nombre; ++i) {
        const qsizetype r = 4 + 8 * qsizetype(i);
        const quint16 plateforme = lire16(cmap, r);
        const quint16 codage = lire16(cmap, r + 2);
        // No break: a later matching subtable replaces an earlier one, so the last is kept.
        if ((plateforme == 3 && codage == 10) || (plateforme == 0 && (codage == 4 || codage == 6)))
            table = lire32(cmap, r + 4);
    }
    // Format 12 lists groups of consecutive codes. After its 16-byte header, each 12-byte group
    // holds the first code, the last code and the glyph of the first.
    if (table < 0 || lire16(cmap, table) != 12)
        return {};
    const qsizetype groupes = lire32(cmap, table + 12);
    if (groupes == 0 || table + 16 + 12 * groupes > cmap.size())
        return {};
    // Starting from the opposite extremes lets the first group set both bounds. Groups are not
    // assumed to be sorted.
    quint32 premierCode = std::numeric_limits<quint32>::max();
    quint32 dernierCode = 0;
    for (qsizetype g = 0; g < groupes; ++g) {
        premierCode = std::min(premierCode, lire32(cmap, table + 16 + 12 * g));
        dernierCode = std::max(dernierCode, lire32(cmap, table + 16 + 12 * g + 4));
    }
    // Beyond the planes any face has glyphs for, the map is not rebuilt.
    if (dernierCode < premierCode || dernierCode - premierCode >= 0x110000)
        return {};
    // One slot for each code, both ends included. Codes that fall between groups keep 0, the
    // missing glyph.
    QList<quint16> glyphes(qsizetype(dernierCode - premierCode) + 1, 0);
    for (qsizetype g = 0; g < groupes; ++g) {
        const qsizetype r = table + 16 + 12 * g;
        const quint32 premier = lire32(cmap, r);
        const quint32 dernier = lire32(cmap, r + 4);
        const quint32 glyphe = lire32(cmap, r + 8);
        // A group from 0x41 to 0x43 starting at glyph 36 gives 36, 37 and 38; when the map starts
        // at 0x20 they land in slots 33, 34 and 35. The bounds found above keep each index inside
        // the list.
        for (quint32 c = premier; c <= dernier; ++c)
            glyphes[c - premierCode] = quint16(glyphe + (c - premier));
    }
    QByteArray carte;
    carte.reserve(32 + 2 * glyphes.size());
    ajouter16(carte, 0);  // version
    ajouter16(carte, 1);  // one subtable
    ajouter16(carte, 3);  // Windows,
    ajouter16(carte, 10); // full Unicode
    // The subtable's offset: a 4-byte header plus one 8-byte record.
    ajouter32(carte, 12);
    ajouter16(carte, 10);
    ajouter16(carte, 0);
    // The length counts the 20-byte subtable header and 2 bytes per code: 210 for the 95 codes
    // from 0x20 to 0x7E.
    ajouter32(carte, quint32(20 + 2 * glyphes.size()));
    ajouter32(carte, 0); // language
    ajouter32(carte, premierCode);
    ajouter32(carte, quint32(glyphes.size()));
    for (const quint16 g : std::as_const(glyphes))
        ajouter16(carte, g);
    return carte;
}

// The installed face rebuilt without any hinting program, under a family of
// its own.
QByteArray copieSansProgrammes(const QRawFont& installee, const QString& famille)
{
    // The tables carried over. Those with the font-wide programs and their control values (fpgm,
    // prep, cvt) are not in the list, so the copy loses them as well as the glyphs' own programs.
    static const char* const kEtiquettes[] = {"BASE", "FFTM", "GDEF", "GPOS", "GSUB", "JSTF", "MATH",
                                              "OS/2", "cmap", "gasp", "glyf", "head", "hhea", "hmtx",
                                              "kern", "loca", "maxp", "name", "post", "vhea", "vmtx"};
    Tables tables;
    for (const char* e : kEtiquettes) {
        const QByteArray table = installee.fontTable(e);
        if (!table.isEmpty())
            tables.insert(lire32(QByteArray(e, 4), 0), table);
    }
    // A face with outlines in another form than glyf stops here, and the empty result makes
    // preparer() give up the copies.
    for (const quint32 requise : {kGlyf, kLoca, kHead, kHhea, kHmtx, kMaxp, kName, etiquette("cmap")})
        if (!tables.contains(requise))
            return {};
    QList<QByteArray> glyphes = glyphesDe(tables);
    if (glyphes.isEmpty())
        return {};
    for (QByteArray& glyphe : glyphes)
        glyphe = sansProgramme(glyphe);
    // Glyph order is unchanged, so a glyph index found through the copy is also valid in the
    // installed face. The rest of the scheme rests on this.
    ecrireGlyphes(tables, glyphes);
    tables[kName] = renommer(tables.value(kName), famille);
    const QByteArray carte = carteDirecte(tables.value(etiquette("cmap")));
    if (carte.isEmpty())
        return {};
    tables[etiquette("cmap")] = carte;
    return assembler(tables);
}

// A glyph's advance width and left side bearing, in font units.
struct Metrique
{
    quint16 avance = 0;
    qint16 gauche = 0;
};

// Reads one metric per glyph. nombre must be at least 1, since it is the upper bound of the clamp
// below; both callers have checked their glyph list first.
QList<Metrique> metriquesDe(const Tables& tables, int nombre)
{
    const QByteArray hmtx = tables.value(kHmtx);
    const int completes = std::clamp<int>(lire16(tables.value(kHhea), 34), 1, nombre);
    QList<Metrique> metriques;
    metriques.reserve(nombre);
    for (int i = 0; i < nombre; ++i) {
        // Past the complete entries, hmtx holds bearings alone and the last advance is repeated.
        // With 3 complete entries, glyph 4 takes the advance of glyph 2 and its bearing at 12 + 2
        // = 14.
        if (i < completes)
            metriques.append({lire16(hmtx, 4 * qsizetype(i)), lireSigne16(hmtx, 4 * qsizetype(i) + 2)});
        else
            metriques.append({metriques.at(completes - 1).avance,
                              lireSigne16(hmtx, 4 * qsizetype(completes) + 2 * (i - completes))});
    }
    return metriques;
}

// hmtx, and what head, hhea and maxp sum up of the glyphs.
void ecrireMetriques(Tables& tables, const QList<QByteArray>& glyphes, const QList<Metrique>& metriques)
{
    QByteArray hmtx;
    // The bounds start reversed, so xMin <= xMax later tells whether at least one glyph had an
    // outline.
    qint16 xMin = std::numeric_limits<qint16>::max();
    qint16 yMin = xMin;
    qint16 xMax = std::numeric_limits<qint16>::min();
    qint16 yMax = xMax;
    quint16 avanceMax = 0;
    qint16 gaucheMin = std::numeric_limits<qint16>::max();
    qint16 droiteMin = gaucheMin;
    qint16 etendueMax = std::numeric_limits<qint16>::min();
    quint16 pointsMax = 0;
    quint16 contoursMax = 0;
    for (qsizetype i = 0; i < glyphes.size(); ++i) {
        const Metrique m = metriques.at(i);
        ajouter16(hmtx, m.avance);
        ajouter16(hmtx, quint16(m.gauche));
        avanceMax = std::max(avanceMax, m.avance);
        const QByteArray& g = glyphes.at(i);
        // A glyph without an outline counts for the widest advance but not for the extents, where
        // its zeros would distort the minima.
        if (g.size() < 10)
            continue;
        const qint16 x0 = lireSigne16(g, 2);
        const qint16 x1 = lireSigne16(g, 6);
        xMin = std::min(xMin, x0);
        yMin = std::min(yMin, lireSigne16(g, 4));
        xMax = std::max(xMax, x1);
        yMax = std::max(yMax, lireSigne16(g, 8));
        gaucheMin = std::min(gaucheMin, m.gauche);
        // The right bearing is what the advance leaves after the left bearing and the outline: an
        // advance of 600, a left bearing of 50 and an outline from 50 to 550 leave 50, for an
        // extent of 550.
        droiteMin = std::min(droiteMin, qint16(m.avance - m.gauche - (x1 - x0)));
        etendueMax = std::max(etendueMax, qint16(m.gauche + (x1 - x0)));
        const qint16 contours = lireSigne16(g, 0);
        // Composite glyphs have a negative count and are left out, as these two maxima concern
        // simple glyphs.
        if (contours > 0) {
            contoursMax = std::max(contoursMax, quint16(contours));
            // The last contour's end is the index of the last point, counted from 0: an end of 35
            // means 36 points.
            pointsMax = std::max(pointsMax, quint16(lire16(g, 10 + 2 * qsizetype(contours - 1)) + 1));
        }
    }
    tables[kHmtx] = hmtx;
    QByteArray& head = tables[kHead];
    if (xMin <= xMax) {
        ecrire16(head, 36, quint16(xMin));
        ecrire16(head, 38, quint16(yMin));
        ecrire16(head, 40, quint16(xMax));
        ecrire16(head, 42, quint16(yMax));
    }
    QByteArray& hhea = tables[kHhea];
    ecrire16(hhea, 10, avanceMax);
    if (xMin <= xMax) {
        ecrire16(hhea, 12, quint16(gaucheMin));
        ecrire16(hhea, 14, quint16(droiteMin));
        ecrire16(hhea, 16, quint16(etendueMax));
    }
    // hmtx was written with a complete entry for each glyph, so this count must equal the number
    // of glyphs; the old one would make readers misplace the bearings.
    ecrire16(hhea, 34, quint16(glyphes.size()));
    QByteArray& maxp = tables[kMaxp];
    if (maxp.size() >= 10) {
        ecrire16(maxp, 6, pointsMax);
        ecrire16(maxp, 8, contoursMax);
    }
}

// ---- The document faces and their copies ----------------------------------

struct Glyphe
{
    // Kept as glyphesDe() cuts it, padding included, and compared byte for byte with the copy's.
    QByteArray description;
    Metrique metrique;
};

struct Face
{
    QRawFont installee;  // the installed face, whose glyphs are embedded
    QRawFont copie;      // its copy, for its character map
    QByteArray nomCopie; // the copy's name table, as its subsets carry it
    QByteArray nom;      // the installed face's name and OS/2 tables
    QByteArray os2;
    // Keyed by glyph index in the face. Entries stay for the life of the program, so later
    // documents draw again just the glyphs not met before.
    QHash<quint32, Glyphe> glyphes; // made by Qt from the installed face
};

// The faces are in the order of the weights in preparer(): normal, then bold.
struct Copies
{
    QString famille; // empty when the documents draw with the installed faces
    std::array<Face, 2> faces;
};

// Builds and registers both copies. A failure at any step returns a default Copies; the family is
// filled in last, so its being set means that both faces are ready.
Copies preparer()
{
    Copies copies;
    const QString famille = policedocument::famille() + QStringLiteral(" Documents");
    const std::array<QFont::Weight, 2> graisses{QFont::Normal, QFont::Bold};
    for (size_t i = 0; i < graisses.size(); ++i) {
        const QFont installee = policedocument::police(10, graisses[i]);
        // QFontInfo tells the family really matched. A substitute font must not be copied under
        // the documents' name.
        if (QFontInfo(installee).family() != policedocument::famille())
            return {};
        Face& face = copies.faces[i];
        face.installee = QRawFont::fromFont(installee);
        if (!face.installee.isValid())
            return {};
        const QByteArray copie = copieSansProgrammes(face.installee, famille);
        if (copie.isEmpty() || QFontDatabase::addApplicationFontFromData(copie) < 0)
            return {};
        face.nom = face.installee.fontTable("name");
        face.os2 = face.installee.fontTable("OS/2");
        face.nomCopie = renommer(face.nom, famille);
    }
    // A second pass, because a weight is matched among the faces registered under the family: both
    // must be there before either is asked for.
    for (size_t i = 0; i < graisses.size(); ++i) {
        QFont copie = policedocument::police(10, graisses[i]);
        copie.setFamily(famille);
        Face& face = copies.faces[i];
        face.copie = QRawFont::fromFont(copie);
        // The copy of that very face answers for the weight.
        if (!face.copie.isValid() || face.copie.fontTable("name") != face.nomCopie)
            return {};
    }
    copies.famille = famille;
    return copies;
}

// Built on the first call and kept, failure included: nothing is tried again. The reference is not
// const because retablir() adds to the faces' glyphs.
Copies& copies()
{
    static Copies c = preparer();
    return c;
}

// ---- Reading and rewriting the PDF -----------------------------------------

QByteArray octetsDe(QPDFObjectHandle flux)
{
    // Decodes the stream's filters. A stream that cannot be decoded throws, and retablir() catches
    // it. The bytes are then copied, since the buffer goes away on return.
    const std::shared_ptr<Buffer> donnees = flux.getStreamData(qpdf_dl_generalized);
    if (!donnees)
        return {};
    return QByteArray(reinterpret_cast<const char*>(donnees->getBuffer()), qsizetype(donnees->getSize()));
}

// The handle refers to the object inside its QPDF: replacing its data changes that document, and
// it is of use only while the document exists.
struct PoliceEmbarquee
{
    QPDFObjectHandle programme; // FontFile2
    QByteArray versUnicode;     // its ToUnicode map
};

// The CID TrueType fonts of the document's pages, each program once.
QList<PoliceEmbarquee> policesDe(QPDF& document)
{
    QList<PoliceEmbarquee> polices;
    std::set<QPDFObjGen> vus;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
        // Resources can be inherited from the page tree, which getAttribute() follows and a plain
        // key lookup would not.
        QPDFObjectHandle ressources = page.getAttribute("/Resources", false);
        if (!ressources.isDictionary())
            continue;
        QPDFObjectHandle dictionnaire = ressources.getKey("/Font");
        if (!dictionnaire.isDictionary())
            continue;
        for (const std::string& cle : dictionnaire.getKeys()) {
            QPDFObjectHandle police = dictionnaire.getKey(cle);
            if (!police.isDictionary() || !police.getKey("/Subtype").isNameAndEquals("/Type0"))
                continue;
            QPDFObjectHandle descendantes = police.getKey("/DescendantFonts");
            QPDFObjectHandle unicode = police.getKey("/ToUnicode");
            if (!descendantes.isArray() || descendantes.getArrayNItems() != 1 || !unicode.isStream())
                continue;
            QPDFObjectHandle descripteur = descendantes.getArrayItem(0).getKey("/FontDescriptor");
            if (!descripteur.isDictionary())
                continue;
            QPDFObjectHandle programme = descripteur.getKey("/FontFile2");
            // A program already seen under another page or font name is skipped, so it is neither
            // rewritten twice nor compared after its replacement.
            if (!programme.isStream() || !vus.insert(programme.getObjGen()).second)
                continue;
            polices.append({programme, octetsDe(unicode)});
        }
    }
    return polices;
}

// The face's glyph behind each glyph of a subset (-1 where none is known),
// read from the subset's ToUnicode map: Qt gives each glyph the first
// character that the face maps to it.
QList<qint64> glyphesDuSousEnsemble(qsizetype nombre, const QByteArray& versUnicode, const QRawFont& face)
{
    QList<qint64> glyphes(nombre, -1);
    if (nombre == 0)
        return glyphes;
    // Glyph 0 of a subset is the missing glyph, whatever the map says; the loops below leave it
    // alone.
    glyphes[0] = 0;
    const qsizetype debut = versUnicode.indexOf("endcodespacerange");
    if (debut < 0)
        return glyphes;
    // Two forms are read. <0001> <0003> <0041> gives glyphs 1, 2 and 3 the characters A, B and C;
    // <0001> <0002> [<0041> <00E9>] lists one character per glyph.
    static const QRegularExpression plage(
        QStringLiteral("<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]{4})>\\s*(<[0-9A-Fa-f]{4}>|\\[[^\\]]*\\])"));
    static const QRegularExpression code(QStringLiteral("<([0-9A-Fa-f]{4})>"));
    // The face answers 0 for a character it lacks. That becomes -1, so the glyph is left as it is
    // instead of being replaced by the missing glyph.
    const auto glypheDe = [&](uint caractere) -> qint64 {
        const QChar c{char16_t(caractere)};
        quint32 glyphe = 0;
        int n = 1;
        if (!face.glyphIndexesForChars(&c, 1, &glyphe, &n) || n != 1 || glyphe == 0)
            return -1;
        return glyphe;
    };
    const QString texte = QString::fromLatin1(versUnicode.mid(debut));
    for (const QRegularExpressionMatch& m : plage.globalMatch(texte)) {
        const int premier = m.captured(1).toInt(nullptr, 16);
        const int dernier = m.captured(2).toInt(nullptr, 16);
        const QString cible = m.captured(3);
        if (cible.startsWith(QLatin1Char('['))) {
            int i = premier;
            for (const QRegularExpressionMatch& c : code.globalMatch(cible)) {
                if (i > 0 && i < nombre)
                    glyphes[i] = glypheDe(c.captured(1).toUInt(nullptr, 16));
                ++i;
            }
        } else {
            const uint caractere = cible.mid(1, 4).toUInt(nullptr, 16);
            for (int i = premier; i <= dernier; ++i)
                if (i > 0 && i < nombre)
                    glyphes[i] = glypheDe(caractere + uint(i - premier));
        }
    }
    return glyphes;
}

// Qt's own embedding of the face's glyphs, in the order given after the
// .notdef glyph: a PDF drawn with them once.
bool recolter(Face& face, const QList<quint32>& manquants)
{
    // manquants must hold neither 0 nor duplicates: Qt embeds a glyph once, and the pairing by
    // position at the end would slip.
    QByteArray octets;
    {
        QBuffer tampon(&octets);
        if (!tampon.open(QIODevice::WriteOnly))
            return false;
        QPdfWriter pdf(&tampon);
        QPainter peintre;
        if (!peintre.begin(&pdf))
            return false;
        QGlyphRun suite;
        suite.setRawFont(face.installee);
        suite.setGlyphIndexes(manquants);
        // All the glyphs are drawn at the same point, as the page is never shown: just the font
        // that Qt embeds for it matters.
        suite.setPositions(QList<QPointF>(manquants.size(), QPointF(10, 10)));
        peintre.drawGlyphRun(QPointF(0, 0), suite);
        if (!peintre.end())
            return false;
    }
    QPDF document;
    document.setSuppressWarnings(true);
    // qpdf reads from these bytes without copying them, so they must outlive the document.
    document.processMemoryFile("glyphes", octets.constData(), size_t(octets.size()));
    const QList<PoliceEmbarquee> polices = policesDe(document);
    if (polices.size() != 1)
        return false;
    const std::optional<Tables> tables = lireTables(octetsDe(polices.first().programme));
    if (!tables)
        return false;
    const QList<QByteArray> glyphes = glyphesDe(*tables);
    // The .notdef glyph plus one for each glyph asked for; with any other count, positions could
    // not be matched to glyphs.
    if (glyphes.size() != manquants.size() + 1)
        return false;
    const QList<Metrique> metriques = metriquesDe(*tables, int(glyphes.size()));
    // With 36 and 41 asked for, subset glyph 1 is stored under 36 and glyph 2 under 41.
    for (qsizetype i = 0; i < glyphes.size(); ++i)
        face.glyphes.insert(i == 0 ? 0 : manquants.at(i - 1), {glyphes.at(i), metriques.at(i)});
    return true;
}

// The subset with the installed face's glyphs in place of the copy's; empty
// when they are all alike (most are: the programs move few glyphs at the
// design size), nullopt when the installed glyphs could not be made.
std::optional<QByteArray> retablirSousEnsemble(Tables tables, const QByteArray& versUnicode, Face& face)
{
    QList<QByteArray> glyphes = glyphesDe(tables);
    if (glyphes.isEmpty())
        return std::nullopt;
    QList<Metrique> metriques = metriquesDe(tables, int(glyphes.size()));
    const QList<qint64> origines = glyphesDuSousEnsemble(glyphes.size(), versUnicode, face.copie);
    QList<quint32> manquants;
    for (const qint64 g : origines)
        if (g >= 0 && !face.glyphes.contains(quint32(g)) && !manquants.contains(quint32(g)))
            manquants.append(quint32(g));
    // Glyph 0 is never asked for: recolter() stores it along with any other.
    manquants.removeOne(0);
    if (!manquants.isEmpty() && !recolter(face, manquants))
        return std::nullopt;
    bool different = false;
    for (qsizetype i = 0; i < glyphes.size(); ++i) {
        // A glyph of unknown origin, or the missing glyph when nothing has been harvested yet,
        // keeps the copy's outline and metrics.
        if (origines.at(i) < 0 || !face.glyphes.contains(quint32(origines.at(i))))
            continue;
        const Glyphe& g = face.glyphes[quint32(origines.at(i))];
        if (g.description == glyphes.at(i) && g.metrique.avance == metriques.at(i).avance &&
            g.metrique.gauche == metriques.at(i).gauche)
            continue;
        glyphes[i] = g.description;
        metriques[i] = g.metrique;
        different = true;
    }
    // An empty array means nothing to change, which retablir() treats apart from nullopt: it goes
    // on to the next font instead of giving up.
    if (!different)
        return QByteArray();
    ecrireGlyphes(tables, glyphes);
    ecrireMetriques(tables, glyphes, metriques);
    // The subset takes back the installed face's identity; OS/2 is replaced if present but never
    // added.
    tables[kName] = face.nom;
    if (tables.contains(kOs2) && !face.os2.isEmpty())
        tables[kOs2] = face.os2;
    return assembler(tables);
}

} // namespace

// Changes the family alone, keeping size, weight and the rest. Other families, slanted styles and
// weights lighter than normal come back as they are, since no copy was made for them.
QFont pourDessin(const QFont& police)
{
    const Copies& c = copies();
    if (c.famille.isEmpty() || police.family() != policedocument::famille() || police.style() != QFont::StyleNormal ||
        police.weight() < QFont::Normal)
        return police;
    QFont copie = police;
    copie.setFamily(c.famille);
    return copie;
}

// Any failure returns the bytes received, so a document is never lost here: at worst it keeps the
// copy's glyphs.
QByteArray retablir(const QByteArray& pdf)
{
    Copies& c = copies();
    if (c.famille.isEmpty() || pdf.isEmpty())
        return pdf;
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("document", pdf.constData(), size_t(pdf.size()));
        bool retabli = false;
        for (const PoliceEmbarquee& police : policesDe(document)) {
            const std::optional<Tables> tables = lireTables(octetsDe(police.programme));
            if (!tables)
                continue;
            Face* face = nullptr;
            // The name table, compared whole, tells which copy the subset comes from, and so its
            // weight. Fonts that match neither are left alone.
            for (Face& f : c.faces)
                if (tables->value(kName) == f.nomCopie)
                    face = &f;
            if (!face)
                continue;
            const std::optional<QByteArray> retablie = retablirSousEnsemble(*tables, police.versUnicode, *face);
            // Gives up the whole document, fonts already replaced included: those changes exist
            // just in the QPDF object, and pdf itself is untouched.
            if (!retablie)
                return pdf;
            if (retablie->isEmpty())
                continue;
            const QByteArray& fonte = *retablie;
            QPDFObjectHandle programme = police.programme;
            // Compressed for speed: qCompress puts the length before the zlib stream.
            const QByteArray comprimee = qCompress(fonte, 1).mid(4);
            // The data is already deflated, so its filter is declared with it; null stands for no
            // decoding parameters.
            programme.replaceStreamData(std::string(comprimee.constData(), size_t(comprimee.size())),
                                        QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
            // Length1 is the font's size once decompressed, not that of the stream.
            programme.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(fonte.size()));
            retabli = true;
        }
        if (!retabli)
            return pdf;
        QPDFWriter sortie(document);
        sortie.setOutputMemory();
        // Streams copied as they are.
        sortie.setDecodeLevel(qpdf_dl_none);
        // Without this the writer would compress streams that came without a filter, at a cost in
        // time.
        sortie.setCompressStreams(false);
        // The file's identifier is derived from its content instead of the time, so equal content
        // gives an equal identifier.
        sortie.setDeterministicID(true);
        sortie.write();
        // getBuffer() hands the buffer over to the caller, hence the owning pointer.
        const std::unique_ptr<Buffer> tampon(sortie.getBuffer());
        if (!tampon || tampon->getSize() == 0)
            return pdf;
        return QByteArray(reinterpret_cast<const char*>(tampon->getBuffer()), qsizetype(tampon->getSize()));
    } catch (const std::exception&) {
        return pdf;
    }
}

} // namespace glyphesdocument
