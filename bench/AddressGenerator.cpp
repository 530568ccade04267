/*
 * Builds repeatable sets of German, Swiss and Austrian address records for benchmarks, and
 * supplies the data file, memory figures and baseline read that go with them. Each record is
 * filled field by field from fixed word lists, with draws from one seeded generator that the
 * helpers share by reference; an added, dropped or moved draw therefore shifts the values that
 * follow it. Later fields are derived from earlier ones, such as the salutation from category and
 * name or the phone number from the town, so the steps have to keep their order. The records can
 * be appended to an AddressBook, which is written to a temporary directory once per requested size
 * and then reused. The memory figures come from the Linux /proc files.
 */
#include "AddressGenerator.h"

#include "data/AddressBook.h"
#include "data/DataFile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstddef>
#include <cstring>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Source files are UTF-8; the lists stay plain char arrays so that the
// generator costs nothing before it runs.

const char *const kFamilyNames[] = {
    "Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner",
    "Becker", "Schulz", "Hoffmann", "Schäfer", "Koch", "Bauer", "Richter",
    "Klein", "Wolf", "Schröder", "Neumann", "Schwarz", "Zimmermann", "Braun",
    "Krüger", "Hofmann", "Hartmann", "Lange", "Schmitt", "Werner", "Schmitz",
    "Krause", "Meier", "Lehmann", "Schmid", "Schulze", "Maier", "Köhler",
    "Herrmann", "König", "Walter", "Mayer", "Huber", "Kaiser", "Fuchs",
    "Peters", "Lang", "Scholz", "Möller", "Weiß", "Jung", "Hahn", "Schubert",
    "Vogel", "Friedrich", "Keller", "Günther", "Frank", "Berger", "Winkler",
    "Roth", "Beck", "Lorenz", "Baumann", "Franke", "Albrecht", "Schuster",
    "Simon", "Ludwig", "Böhm", "Winter", "Kraus", "Martin", "Schumacher",
    "Krämer", "Vogt", "Stein", "Jäger", "Otto", "Sommer", "Groß", "Seidel",
    "Heinrich", "Brandt", "Haas", "Schreiber", "Graf", "Schulte", "Dietrich",
    "Ziegler", "Kuhn", "Kühn", "Pohl", "Engel", "Horn", "Busch", "Bergmann",
    "Thomas", "Voigt", "Sauer", "Arnold", "Wolff", "Pfeiffer", "Ernst",
    "Lindner", "Hübner", "Kramer", "Franz", "Jansen", "Peter", "Hansen",
    "Wenzel", "Götz", "Paul", "Riedel", "Barth", "Kern", "Hermann", "Nowak",
    "Ott", "Hesse", "Kirchner", "Schwab", "Bock", "Berg", "Thiel", "Schilling",
    "Fritz", "Pietsch", "Brückner", "Schenk", "Böttcher", "Ebert", "Lemke",
    "Förster", "Marx", "Reuter", "Wolter", "Beyer", "Link", "Voß", "Mohr",
    "Sander", "Kurz", "Hauser", "Schütz", "Ullrich", "Dörr", "Wagener",
    "Bader", "Gärtner", "Jahn", "Nagel", "Preuß", "Fröhlich", "Strauß",
    "Büttner", "Wittmann", "Löffler", "Rößler", "Dreßler", "Heßler",
    "Nußbaum", "Süß", "Grün", "Mühlbauer", "Höfer", "Schüler", "Wächter",
    "Zöllner", "Köster", "Lüders", "Bräuer", "Märtens", "Jürgens", "Lübke",
    "Thürmer", "Stöckl", "Wöhler", "Öztürk", "Özdemir", "Yilmaz",
    "Kaya", "Demir", "Sahin",
    "Ühlein", "Ackermann", "Adam", "Bachmann", "Bartsch", "Baum", "Baumgärtner",
    "Behrens", "Bender", "Bischoff", "Blum", "Brand", "Brenner", "Burger",
    "Conrad", "Dittrich", "Dornbusch", "Eckert", "Eichhorn", "Fink", "Fleischer",
    "Forster", "Frey", "Friedrichs", "Geiger", "Gerlach", "Giese", "Gläser",
    "Göbel", "Goldmann", "Gottschalk", "Gruber", "Haase", "Hagen", "Hartung",
    "Heinz", "Held", "Henke", "Hennig", "Hess", "Hildebrandt", "Hirsch",
    "Hoppe", "Husmann", "Jakob", "Janßen", "Kaufmann", "Keßler", "Kiefer",
    "Klose", "Knoll", "Kolb", "Körner", "Kunz", "Lambrecht", "Laub", "Leonhardt",
    "Lutz", "Mack", "Marquardt", "Maurer", "Menzel", "Merkel", "Michel",
    "Moser", "Nickel", "Oswald", "Pape", "Petersen", "Pfaff", "Polat",
    "Quast", "Rademacher", "Raab", "Reichel", "Reinhardt", "Rieger", "Ritter",
    "Rothe", "Rudolph", "Runge", "Sachs", "Sauter", "Schade", "Scheffler",
    "Schlegel", "Schmelzer", "Schönfeld", "Schott", "Schreiner", "Seifert",
    "Siebert", "Sievers", "Stahl", "Steiner", "Stolz", "Strobel", "Tietz",
    "Treiber", "Unger", "Vetter", "Vollmer", "Vos", "Wacker", "Walther",
    "Weidner", "Weigel", "Weise", "Wendt", "Wiegand", "Wilke", "Witt",
    "Wunderlich", "Zander", "Zeller", "Ziemer", "Zorn", "Christiansen",
    "Lindqvist", "Achenbach", "Ehrhardt", "Gößmann", "Oßwald", "Kästner",
    "Thiele", "Weißenborn", "Schäfermeier", "Müller-Lüdtke", "Schmidt-Rößner",
    "Heinemann", "Große", "Dühring", "Kröger", "Bögel", "Plötz", "Kübler",
};

// Kept apart from the male names because the list a name is drawn from goes with the form of
// address: a name from here is combined with "Frau" and "Liebe", so an entry in the wrong list
// would give a mismatched salutation.
const char *const kFemaleNames[] = {
    "Anna", "Maria", "Ursula", "Monika", "Petra", "Elisabeth", "Sabine",
    "Renate", "Helga", "Karin", "Brigitte", "Ingrid", "Erika", "Andrea",
    "Gisela", "Claudia", "Susanne", "Gabriele", "Christa", "Christine",
    "Hildegard", "Birgit", "Barbara", "Angelika", "Heike", "Marianne",
    "Martina", "Inge", "Gerda", "Ilse", "Nicole", "Elke", "Stefanie",
    "Sandra", "Anja", "Katrin", "Julia", "Sarah", "Laura", "Lena", "Lea",
    "Hannah", "Sophie", "Marie", "Emma", "Mia", "Lina", "Johanna",
    "Katharina", "Franziska", "Jana", "Melanie", "Kerstin", "Tanja", "Silke",
    "Jutta", "Doris", "Edith", "Hannelore", "Waltraud", "Rosemarie",
    "Marlies", "Dörte", "Bärbel", "Käthe", "Mareike", "Maren", "Wiebke",
    "Frauke", "Anke", "Dagmar", "Ute", "Beate", "Regina", "Bettina",
    "Cornelia", "Daniela", "Simone", "Manuela", "Yvonne", "Ramona",
    "Kathrin", "Christina", "Carina", "Vanessa", "Jessica", "Jennifer",
    "Lisa", "Nina", "Vera", "Eva", "Clara", "Charlotte", "Amelie", "Luisa",
    "Emilia", "Greta", "Frieda", "Ida", "Mathilda", "Paula", "Pia", "Alina",
    "Leonie", "Lara", "Luise", "Helene", "Margarete", "Hedwig", "Irmgard",
    "Lieselotte", "Annemarie", "Rita", "Roswitha", "Sieglinde", "Gudrun",
    "Hiltrud", "Ruth", "Gertrud", "Erna", "Else", "Magdalena", "Theresa",
    "Veronika", "Agnes", "Carola", "Heidi", "Iris", "Ines", "Antje",
    "Britta", "Imke", "Insa", "Svenja", "Merle", "Jule", "Marlene", "Carla",
    "Zoë", "Selin", "Aylin", "Elif", "Natascha", "Olga", "Irina", "Ewa",
    "Chantal", "Michelle", "Denise", "Renée", "Ann-Kathrin", "Anne-Marie",
    "Änne", "Hanna-Lena", "Jördis", "Gundula", "Rosalie", "Henriette",
};

const char *const kMaleNames[] = {
    "Peter", "Wolfgang", "Michael", "Klaus", "Thomas", "Jürgen", "Werner",
    "Hans", "Günter", "Andreas", "Stefan", "Frank", "Dieter", "Horst", "Uwe",
    "Manfred", "Bernd", "Gerhard", "Helmut", "Joachim", "Rainer", "Christian",
    "Heinz", "Martin", "Ralf", "Matthias", "Jörg", "Markus", "Karl", "Walter",
    "Alexander", "Sven", "Daniel", "Torsten", "Holger", "Dirk", "Rolf",
    "Harald", "Norbert", "Volker", "Sebastian", "Tobias", "Florian", "Jan",
    "Tim", "Lukas", "Jonas", "Leon", "Felix", "Paul", "Max", "Moritz",
    "Niklas", "Finn", "Elias", "Noah", "Ben", "Luca", "Julian", "Philipp",
    "David", "Simon", "Fabian", "Dennis", "Marco", "Patrick", "Kevin",
    "Marcel", "Benjamin", "Oliver", "Carsten", "Kai", "Lars", "Björn",
    "Sönke", "Jens", "Henning", "Hauke", "Malte", "Ole", "Arne", "Hendrik",
    "Friedrich", "Wilhelm", "Otto", "Ernst", "Hermann", "Kurt", "Willi",
    "Erich", "Fritz", "Heinrich", "Rudolf", "Gustav", "Alfred", "Herbert",
    "Siegfried", "Günther", "Lothar", "Reinhard", "Rüdiger", "Detlef",
    "Hartmut", "Eckhard", "Götz", "Gottfried", "Ulrich", "Achim", "Bodo",
    "Udo", "Axel", "Armin", "Bernhard", "Georg", "Johannes", "Josef", "Franz",
    "Anton", "Alois", "Xaver", "Korbinian", "Maximilian", "Benedikt",
    "Konstantin", "Leopold", "Vincent", "Emil", "Theo", "Henry", "Karl-Heinz",
    "Hans-Jürgen", "Hans-Peter", "Klaus-Dieter", "Heinz-Günter", "Jörn",
    "René", "André", "Mehmet", "Ahmet", "Murat", "Dimitri", "Sergej", "Piotr",
    "Tomasz", "Marek", "Luigi", "Giuseppe", "Stefano", "Lüder", "Thorsten",
    "Jochen", "Wolf-Rüdiger", "Hinnerk", "Mattes", "Till", "Jannik",
};

// Stems joined with a street type ("Linden" + "straße"); the fixed names
// below give the streets that are not built that way.
const char *const kStreetStems[] = {
    "Linden", "Goethe", "Schiller", "Bahnhof", "Kirch", "Mühlen", "Berg",
    "Wald", "Garten", "Schul", "Haupt", "Dorf", "Ring", "Feld", "Wiesen",
    "Birken", "Eichen", "Buchen", "Ahorn", "Kastanien", "Rosen", "Tulpen",
    "Nelken", "Blumen", "Sonnen", "Mozart", "Beethoven", "Bach", "Händel",
    "Lessing", "Heine", "Uhland", "Eichendorff", "Kant", "Humboldt",
    "Bismarck", "Kaiser", "König", "Friedrich", "Wilhelm", "Luisen",
    "Marien", "Annen", "Markt", "Brunnen", "Post", "Bäcker", "Fischer",
    "Schmiede", "Müller", "Jäger", "Förster", "Gärtner", "Weiher", "See",
    "Bussard", "Falken", "Lerchen", "Amsel", "Drossel", "Fasanen", "Heide",
    "Moor", "Flieder", "Holunder", "Hasel", "Tannen", "Fichten", "Kiefern",
    "Obstgarten", "Weinberg", "Hopfen", "Korn", "Mühlbach", "Steinbruch",
};

// Repeated entries act as weights, since a pick gives every position the same chance: "straße"
// fills 4 of 12 places and comes up in a third of the draws, "weg" in a sixth, the others in a
// twelfth each.
const char *const kStreetTypes[] = {
    "straße", "straße", "straße", "straße", "weg", "weg", "gasse", "allee",
    "platz", "ring", "steig", "pfad",
};

// Complete street names that get no street type added, though a house number still follows them,
// as in "Im Winkel 12".
const char *const kFixedStreets[] = {
    "Am Mühlbach", "Im Winkel", "An der Linde", "Am Sportplatz", "Auf dem Berg",
    "Zur Alten Mühle", "Hinter den Gärten", "Am Stadtpark", "In der Aue",
    "Am Anger", "Untere Hauptstraße", "Obere Bergstraße", "Alte Landstraße",
    "Große Brückenstraße", "Kleine Kirchgasse", "Am Kreuzweg", "Im Grund",
    "An der Bleiche", "Unter den Eichen", "Am Schloßpark",
};

// A town with the range of its postcodes and its dialling code. The form of the code matters: one
// that starts with "+" is treated as foreign by phone(), any other as a German code with its
// leading 0.
struct Town {
    const char *name;
    // Stored as a number and therefore without a leading zero: 4103 becomes "04103" only when it
    // is padded on output. Written as 04103 here, the compiler would read it as octal.
    int plz;      // lowest postcode used for it
    // The range includes its upper end, so 0 means a single postcode and 2 means three of them:
    // 2826, 2827 and 2828 for Görlitz.
    int span;     // how many postcodes above it
    const char *areaCode;
};

// Towns are picked with equal chance whatever their size, so Füssen comes up as often as Berlin.
// Only the span differs, which spreads a large town over more postcodes.
const Town kGermanTowns[] = {
    {"Berlin", 10115, 3900, "030"},        {"Hamburg", 20095, 2500, "040"},
    {"München", 80331, 1600, "089"},       {"Köln", 50667, 1200, "0221"},
    {"Frankfurt am Main", 60306, 640, "069"}, {"Stuttgart", 70173, 450, "0711"},
    {"Düsseldorf", 40210, 420, "0211"},    {"Leipzig", 4103, 250, "0341"},
    {"Dortmund", 44135, 240, "0231"},      {"Essen", 45127, 230, "0201"},
    {"Bremen", 28195, 580, "0421"},        {"Dresden", 1067, 260, "0351"},
    {"Hannover", 30159, 510, "0511"},      {"Nürnberg", 90402, 80, "0911"},
    {"Duisburg", 47051, 280, "0203"},      {"Bochum", 44787, 110, "0234"},
    {"Wuppertal", 42103, 290, "0202"},     {"Bielefeld", 33602, 140, "0521"},
    {"Bonn", 53111, 120, "0228"},          {"Münster", 48143, 20, "0251"},
    {"Karlsruhe", 76131, 98, "0721"},      {"Mannheim", 68159, 150, "0621"},
    {"Augsburg", 86150, 49, "0821"},       {"Wiesbaden", 65183, 22, "0611"},
    {"Mönchengladbach", 41061, 178, "02161"}, {"Gelsenkirchen", 45879, 20, "0209"},
    {"Aachen", 52062, 18, "0241"},         {"Braunschweig", 38100, 26, "0531"},
    {"Kiel", 24103, 45, "0431"},           {"Chemnitz", 9111, 14, "0371"},
    {"Halle (Saale)", 6108, 24, "0345"},   {"Magdeburg", 39104, 26, "0391"},
    {"Freiburg im Breisgau", 79098, 19, "0761"}, {"Krefeld", 47798, 31, "02151"},
    {"Mainz", 55116, 12, "06131"},         {"Lübeck", 23552, 18, "0451"},
    {"Erfurt", 99084, 15, "0361"},         {"Oberhausen", 46045, 104, "0208"},
    {"Rostock", 18055, 14, "0381"},        {"Kassel", 34117, 15, "0561"},
    {"Hagen", 58089, 30, "02331"},         {"Potsdam", 14467, 15, "0331"},
    {"Saarbrücken", 66111, 17, "0681"},    {"Hamm", 59063, 14, "02381"},
    {"Ludwigshafen am Rhein", 67059, 12, "0621"}, {"Oldenburg", 26121, 14, "0441"},
    {"Osnabrück", 49074, 16, "0541"},      {"Leverkusen", 51371, 10, "0214"},
    {"Heidelberg", 69115, 11, "06221"},    {"Darmstadt", 64283, 12, "06151"},
    {"Solingen", 42651, 48, "0212"},       {"Regensburg", 93047, 12, "0941"},
    {"Paderborn", 33098, 8, "05251"},      {"Ingolstadt", 85049, 8, "0841"},
    {"Würzburg", 97070, 12, "0931"},       {"Ulm", 89073, 8, "0731"},
    {"Heilbronn", 74072, 9, "07131"},      {"Wolfsburg", 38440, 8, "05361"},
    {"Göttingen", 37073, 10, "0551"},      {"Pforzheim", 75172, 8, "07231"},
    {"Offenbach am Main", 63065, 10, "069"}, {"Bottrop", 46236, 8, "02041"},
    {"Trier", 54290, 5, "0651"},           {"Recklinghausen", 45657, 8, "02361"},
    {"Reutlingen", 72760, 5, "07121"},     {"Bremerhaven", 27568, 12, "0471"},
    {"Koblenz", 56068, 7, "0261"},         {"Bergisch Gladbach", 51427, 8, "02202"},
    {"Jena", 7743, 6, "03641"},            {"Remscheid", 42853, 6, "02191"},
    {"Erlangen", 91052, 6, "09131"},       {"Moers", 47441, 6, "02841"},
    {"Siegen", 57072, 8, "0271"},          {"Hildesheim", 31134, 7, "05121"},
    {"Salzgitter", 38226, 6, "05341"},     {"Cottbus", 3042, 8, "0355"},
    {"Bamberg", 96047, 5, "0951"},         {"Tübingen", 72070, 6, "07071"},
    {"Konstanz", 78462, 5, "07531"},       {"Lüneburg", 21335, 4, "04131"},
    {"Flensburg", 24937, 7, "0461"},       {"Passau", 94032, 4, "0851"},
    {"Fulda", 36037, 6, "0661"},           {"Marburg", 35037, 6, "06421"},
    {"Gießen", 35390, 6, "0641"},          {"Schwäbisch Hall", 74523, 0, "0791"},
    {"Füssen", 87629, 0, "08362"},         {"Bad Kötzting", 93444, 0, "09941"},
    {"Weißenfels", 6667, 0, "03443"},      {"Görlitz", 2826, 2, "03581"},
    {"Mühlheim am Main", 63165, 0, "06108"}, {"Rüdesheim am Rhein", 65385, 0, "06722"},
};

// The code holds the country prefix, a space and the area code. phone() looks for "+41" at its
// start to choose the length of the number, so that prefix has to stay in this form.
const Town kSwissTowns[] = {
    {"Zürich", 8001, 64, "+41 44"}, {"Bern", 3003, 27, "+41 31"},
    {"Basel", 4001, 58, "+41 61"},  {"St. Gallen", 9000, 16, "+41 71"},
    {"Luzern", 6003, 12, "+41 41"},
};

const Town kAustrianTowns[] = {
    {"Wien", 1010, 220, "+43 1"},    {"Graz", 8010, 53, "+43 316"},
    {"Linz", 4020, 20, "+43 732"},   {"Salzburg", 5020, 6, "+43 662"},
    {"Innsbruck", 6020, 60, "+43 512"},
};

const char *const kMobilePrefixes[] = {
    "0151", "0152", "0157", "0159", "0160", "0162", "0163", "0170", "0171",
    "0172", "0173", "0174", "0175", "0176", "0177", "0178", "0179",
};

const char *const kMailDomains[] = {
    "example.de", "example.com", "example.org", "example.net",
    "mail.example.de", "post.example.de", "web.example.de",
    "online.example.de", "netz.example.de", "email.example.com",
    "mailbox.example.org", "briefkasten.example", "postfach.example",
    "heimnetz.example", "kabelpost.example", "funkpost.example",
    "provider.example", "dorfnetz.example", "stadtwerke.example",
    "mailwerk.example",
};

// Weighted by repetition: 4 of the 10 entries are "Privat" and 3 are "Kunden", the rest appear
// once. category() needs at least two different values here, or its search for a second one would
// not end.
const char *const kCategories[] = {
    "Privat", "Privat", "Privat", "Privat", "Kunden", "Kunden", "Kunden",
    "Versicherung", "EDV", "Ärzte",
};

const char *const kTrades[] = {
    "Schreinerei", "Bäckerei", "Autohaus", "Elektro", "Malerbetrieb",
    "Steuerbüro", "Ingenieurbüro", "Gärtnerei", "Metzgerei", "Reisebüro",
    "Sanitär", "Dachdeckerei", "Druckerei", "Zahnarztpraxis", "Apotheke",
};

const char *const kLegalForms[] = {
    "GmbH", "GmbH & Co. KG", "KG", "OHG", "AG", "e.K.",
};

// Used as the second name line of a company without a contact person; the salutation is then the
// neutral "Sehr geehrte Damen und Herren,".
const char *const kDepartments[] = {
    "Buchhaltung", "Einkauf", "Vertrieb", "Kundendienst", "Geschäftsleitung",
    "Personalabteilung", "Versand",
};

const char *const kExtraLines[] = {
    "Hinterhaus", "2. OG", "Wohnung 12", "Eingang Hofseite", "3. Stock links",
    "Gebäude B", "Appartement 4",
};

const char *const kKeywords[] = {
    "Schulfreund", "Nachbar", "Verein", "Chor", "Kollege", "Hausarzt",
    "Zahnarzt", "Stammkunde", "Lieferant", "Handwerker", "Steuerberater",
    "Kfz-Versicherung", "Drucker", "Netzwerk", "Patenkind", "Studienfreund",
    "Kegelclub", "Elternbeirat", "Urlaubsbekanntschaft", "Tennis",
};

// info() joins up to three different lines from this list and draws again on a repeat. The list
// must therefore keep at least three lines of which none is contained in another, or that loop
// could run forever.
const char *const kInfoLines[] = {
    "Kennen uns aus der Schulzeit.",
    "Spielt sonntags Doppelkopf.",
    "Neue Adresse seit dem Umzug im Frühjahr.",
    "Klingel im Hinterhaus, dritter Stock.",
    "Hat zwei Katzen, keine Blumen mitbringen.",
    "Termine nur nach Vereinbarung.",
    "Rechnung immer per Post, nicht per E-Mail.",
    "Mittwochnachmittag geschlossen.",
    "Freut sich über Anrufe am Wochenende.",
    "Geschenkidee: Bücher über Gärten.",
    "Im Sommer meist drei Wochen an der Ostsee.",
    "Zahlt zuverlässig innerhalb von 14 Tagen.",
    "Ansprechpartner wechselt häufig, vorher nachfragen.",
    "Wartungsvertrag läuft bis Ende des Jahres.",
    "Hotline nur werktags von 8 bis 17 Uhr.",
    "Überweisung vom Hausarzt mitbringen.",
    "Kinder: Jonas und Lea.",
    "Hund heißt Bello, Vorsicht am Gartentor.",
    "Mag keine Überraschungsbesuche.",
    "Weihnachtskarte schicken.",
    "Lieferung nur vormittags möglich.",
    "Schlüssel liegt bei der Nachbarin.",
    "Vertrag über die Agentur abgeschlossen.",
    "Beitrag wird jährlich zum 1.4. abgebucht.",
    "Spricht auch Englisch und Französisch.",
    "Bitte nicht vor 10 Uhr anrufen.",
    "Parkplätze im Hof, Einfahrt über die Seitenstraße.",
    "Hat im Mai 50. Geburtstag gefeiert.",
    "Fährt jedes Jahr zum Skifahren nach Tirol.",
    "Bestellt immer zum Quartalsende.",
};

const char *const kUserValues[] = {
    "Rabatt 3 %", "Rabatt 5 %", "Rabatt 10 %", "Zahlung auf Rechnung",
    "Zahlung per Lastschrift", "Weihnachtskarte", "Newsletter", "Vorkasse",
};

// Reproducible on every standard library: std::mt19937 is fully specified,
// the standard distributions are not.
class Random {
public:
    explicit Random(quint32 seed) : m_engine(seed) {}

    // Scales a 32-bit draw to 0..n-1 by multiplying and keeping the upper 32 bits. With n = 10, a
    // draw of 2147483648 (half the range) gives 5, and the largest draw gives 9. The product needs
    // 64 bits, hence the casts before the multiplication. n must not be negative; exactly one
    // engine value is used per call.
    int below(int n) { return int((quint64(m_engine()) * quint64(n)) >> 32); }
    // Both ends can come up: between(5, 7) draws below(3) and gives 5, 6 or 7. The caller has to
    // pass low <= high.
    int between(int low, int high) { return low + below(high - low + 1); }
    // True for p of the 100 equally wide steps, so 0 is never true and 100 always is. A draw is
    // used up in either case, which keeps the sequence moving even when the answer is no.
    bool percent(int p) { return below(100) < p; }

    // The list length N is taken from the array type, so a list can grow without a count to
    // update. A new entry does change N, however, and with it the entry that the same draw
    // selects, so the records for a given seed change too.
    template <std::size_t N>
    QString pick(const char *const (&list)[N])
    {
        return QString::fromUtf8(list[below(int(N))]);
    }
    // Returns a reference into the constant town table, not a copy. The table lives as long as the
    // program, so a caller may keep the address.
    template <std::size_t N>
    const Town &pickTown(const Town (&list)[N])
    {
        return list[below(int(N))];
    }

private:
    std::mt19937 m_engine;
};

// Returns a number as text with `count` digits, for count of 1 or more. The first digit is written
// before the loop, so even a count of 0 would give one digit.
QString digits(Random &rnd, int count)
{
    QString s;
    s.reserve(count);
    s += QChar(u'2' + rnd.below(8)); // no leading 0 or 1 in a subscriber number
    for (int i = 1; i < count; ++i)
        s += QChar(u'0' + rnd.below(10));
    return s;
}

// Local part and domain of e-mail addresses only carry ASCII.
QString mailFold(const QString &text)
{
    // "Müller-Lüdtke" becomes "mueller-luedtke" and "René" becomes "rene". Characters that are
    // neither listed nor plain letters, digits, hyphens or dots are dropped, spaces among them.
    // The four extra places leave room for umlauts that grow to two letters; more than that only
    // costs a reallocation.
    QString out;
    out.reserve(text.size() + 4);
    // Lower case comes first, so that the cases below need only the small umlauts: "Ö" in
    // "Özdemir" arrives here as "ö" and gives "oe".
    for (QChar c : text.toLower()) {
        switch (c.unicode()) {
        case u'ä': out += QLatin1String("ae"); break;
        case u'ö': out += QLatin1String("oe"); break;
        case u'ü': out += QLatin1String("ue"); break;
        case u'ß': out += QLatin1String("ss"); break;
        case u'é': case u'è': case u'ë': out += u'e'; break;
        default:
            if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.')
                out += c;
        }
    }
    return out;
}

QString twoDigits(int n)
{
    // Pads only, never cuts: 7 gives "07", while a number of three digits would keep all three and
    // break the fixed width that stamp() relies on.
    return QString::number(n).rightJustified(2, u'0');
}

// Written by hand instead of through QDateTime so that no time zone (and no
// daylight-saving gap) changes the result from one machine to the next.
QString stamp(const QDate &day, int secondsOfDay)
{
    // Year, month, day, hour, minute and second without separators. Second 45296 of 1 January 2015
    // gives 45296 / 3600 = 12, 45296 / 60 % 60 = 34 and 45296 % 60 = 56, so "20150101123456". With
    // four-digit years the width is constant, and comparing two stamps as text also puts them in
    // time order.
    return QString::number(day.year()) + twoDigits(day.month()) + twoDigits(day.day())
        + twoDigits(secondsOfDay / 3600) + twoDigits(secondsOfDay / 60 % 60)
        + twoDigits(secondsOfDay % 60);
}

QString street(Random &rnd)
{
    QString s = rnd.percent(15) ? rnd.pick(kFixedStreets)
                                : rnd.pick(kStreetStems) + rnd.pick(kStreetTypes);
    s += u' ';
    // About 70 percent of the house numbers lie in 1..60 and the rest in 61..180, so low numbers
    // are more frequent than high ones. Some then get a letter from a to c.
    s += QString::number(rnd.percent(70) ? rnd.between(1, 60) : rnd.between(61, 180));
    if (rnd.percent(8))
        s += QChar(u'a' + rnd.below(3));
    return s;
}

// Makes a number that fits the town's code. Foreign ones are written as "+41 44 2345678", German
// ones with a slash as in "0221/234567". The subscriber part comes from digits() and so starts
// with 2 to 9.
QString phone(Random &rnd, const Town &town)
{
    QString s = QString::fromLatin1(town.areaCode);
    if (s.startsWith(u'+')) {
        s += u' ';
        s += digits(rnd, s.startsWith(QLatin1String("+41")) ? 7 : rnd.between(5, 7));
    } else {
        // Short area codes go with long subscriber numbers.
        const int length = 10 - int(s.size());
        s += u'/';
        s += digits(rnd, rnd.between(length, length + 1));
    }
    return s;
}

QString birthDate(Random &rnd)
{
    const int year = rnd.between(1935, 2006);
    const int month = rnd.between(1, 12);
    // The day is drawn last because its upper limit depends on year and month: February 2000
    // allows 1 to 29, February 2001 only 1 to 28. No invalid date can arise.
    const int day = rnd.between(1, QDate(year, month, 1).daysInMonth());
    return twoDigits(day) + u'.' + twoDigits(month) + u'.' + QString::number(year);
}

// Gives one category, or in a tenth of the cases two different ones joined as "Kunden + EDV".
// Because of the joined form, callers test for a category with contains() and not by comparing the
// whole text.
QString category(Random &rnd)
{
    QString first = rnd.pick(kCategories);
    if (!rnd.percent(10))
        return first;
    QString second = rnd.pick(kCategories);
    // The list holds values several times, so a second draw from another position can still give
    // the same text; the comparison is made on the text for that reason.
    while (second == first)
        second = rnd.pick(kCategories);
    return first + QLatin1String(" + ") + second;
}

QString info(Random &rnd)
{
    const int lines = rnd.percent(60) ? 2 : 3;
    QString text = rnd.pick(kInfoLines);
    for (int i = 1; i < lines; ++i) {
        QString next = rnd.pick(kInfoLines);
        // Searches the whole text collected so far, so a third line is checked against both
        // earlier ones.
        while (text.contains(next))
            next = rnd.pick(kInfoLines);
        text += kInfoLineBreak;
        text += next;
    }
    return text;
}

// Only Man and Woman count as a single person in generateAddresses(), and birth date, mobile
// number, second mail address and reminder depend on that.
enum class Kind { Man, Woman, Family, Couple, Company };

Kind kind(Random &rnd)
{
    // One draw is cut into shares by rising limits: 0..43 is a man, 44..87 a woman, 88..91 a
    // family, 92..94 a couple and 95..99 a company, which makes 44, 44, 4, 3 and 5 percent. The
    // tests must stay in rising order.
    const int r = rnd.below(100);
    if (r < 44) return Kind::Man;
    if (r < 88) return Kind::Woman;
    if (r < 92) return Kind::Family;
    if (r < 95) return Kind::Couple;
    return Kind::Company;
}

// Fills name, first name, title, address heading and salutation. The category must already be set,
// as it decides whether an informal salutation is possible.
void fillPerson(Random &rnd, TAdresse &a, Kind k)
{
    const QString family = rnd.pick(kFamilyNames);
    a.set(fName, family);
    const bool privat = a[fKategorie].contains(QLatin1String("Privat"));
    // The draw is made only for private contacts; for others the && stops before it. Changing the
    // order of the two conditions would use one more draw for them and alter the records that
    // follow.
    const bool informal = privat && rnd.percent(55);

    switch (k) {
    case Kind::Man:
    case Kind::Woman: {
        const bool man = k == Kind::Man;
        const QString first = man ? rnd.pick(kMaleNames) : rnd.pick(kFemaleNames);
        a.set(fVorname, first);
        const int t = rnd.below(100);
        // One draw decides both titles: 0..4 gives "Dr.", 5 gives "Prof. Dr.", and the remaining
        // 94 percent leave the field untouched.
        if (t < 5)
            a.set(fTitel, QStringLiteral("Dr."));
        else if (t < 6)
            a.set(fTitel, QStringLiteral("Prof. Dr."));
        a.set(fAnredeKopf, man ? QStringLiteral("Herrn") : QStringLiteral("Frau"));
        // The informal form uses the first name and leaves out a title ("Liebe Anna,"). The formal
        // one reads the title back from the record, so it has to be set before: "Sehr geehrter
        // Herr Dr. Weber,".
        if (informal) {
            a.set(fAnrede, (man ? QStringLiteral("Lieber ") : QStringLiteral("Liebe ")) + first + u',');
        } else {
            QString s = man ? QStringLiteral("Sehr geehrter Herr ") : QStringLiteral("Sehr geehrte Frau ");
            if (!a[fTitel].isEmpty())
                s += a[fTitel] + u' ';
            a.set(fAnrede, s + family + u',');
        }
        break;
    }
    case Kind::Family:
        // Fewer than half of the families carry first names, so the field can be empty for this
        // kind. The mail address of a family is therefore built from the family name alone.
        if (rnd.percent(40))
            a.set(fVorname, rnd.pick(kMaleNames) + QLatin1String(" und ") + rnd.pick(kFemaleNames));
        a.set(fAnredeKopf, QStringLiteral("Familie"));
        a.set(fAnrede, (informal ? QStringLiteral("Liebe Familie ") : QStringLiteral("Sehr geehrte Familie "))
            + family + u',');
        break;
    case Kind::Couple: {
        const QString he = rnd.pick(kMaleNames);
        const QString she = rnd.pick(kFemaleNames);
        a.set(fVorname, she + QLatin1String(" und ") + he);
        a.set(fAnredeKopf, QStringLiteral("Eheleute"));
        a.set(fAnrede, informal
            ? QStringLiteral("Liebe ") + she + QLatin1String(", lieber ") + he + u','
            : QStringLiteral("Sehr geehrte Frau ") + family + QLatin1String(", sehr geehrter Herr ")
                + family + u',');
        break;
    }
    // Nothing to do here, as generateAddresses() sends companies to fillCompany(); the case only
    // completes the switch.
    case Kind::Company:
        break;
    }
}

// Returns the name part of the company's web and mail domain.
QString fillCompany(Random &rnd, TAdresse &a)
{
    const QString family = rnd.pick(kFamilyNames);
    QString domain;
    // Three name forms with equal chance: family and legal form, two families and legal form, or
    // trade and family. The domain follows the name without the legal form, so "Müller & Koch KG"
    // leads to "mueller-koch".
    switch (rnd.below(3)) {
    case 0:
        a.set(fName, family + u' ' + rnd.pick(kLegalForms));
        domain = mailFold(family);
        break;
    case 1: {
        const QString partner = rnd.pick(kFamilyNames);
        a.set(fName, family + QLatin1String(" & ") + partner + u' ' + rnd.pick(kLegalForms));
        domain = mailFold(family) + u'-' + mailFold(partner);
        break;
    }
    default: {
        const QString trade = rnd.pick(kTrades);
        a.set(fName, trade + u' ' + family);
        domain = mailFold(trade) + u'-' + mailFold(family);
        break;
    }
    }
    // A company is not kept as a private contact. The whole text is replaced, so "Privat + EDV"
    // becomes plain "Kunden" and the second category is lost as well.
    if (a[fKategorie].contains(QLatin1String("Privat")))
        a.set(fKategorie, QStringLiteral("Kunden"));
    a.set(fAnredeKopf, QStringLiteral("Firma"));
    if (rnd.percent(50)) {
        // One draw sets the gender for both the contact line and the salutation, so the two agree.
        const bool man = rnd.percent(50);
        const QString contact = rnd.pick(kFamilyNames);
        a.set(fName2, (man ? QStringLiteral("Herr ") : QStringLiteral("Frau ")) + contact);
        a.set(fAnrede, (man ? QStringLiteral("Sehr geehrter Herr ") : QStringLiteral("Sehr geehrte Frau "))
            + contact + u',');
    } else {
        a.set(fName2, rnd.pick(kDepartments));
        a.set(fAnrede, QStringLiteral("Sehr geehrte Damen und Herren,"));
    }
    return domain + QLatin1String(".example.de");
}

} // namespace

// Makes the records one after the other from a single generator, so the first records of a long
// run equal those of a shorter run with the same seed. A count of 0 or less gives an empty vector.
std::vector<TAdresse> generateAddresses(int count, quint32 seed)
{
    Random rnd(seed);
    std::vector<TAdresse> result;
    result.reserve(count > 0 ? std::size_t(count) : 0);

    // Fixed limits instead of the current date, so that the day of the run has no influence on the
    // records. The range is 4048 days long, and both end days can be drawn.
    const QDate firstDay(2015, 1, 1);
    const QDate lastDay(2026, 1, 31);
    const int dayRange = int(firstDay.daysTo(lastDay));

    for (int id = 1; id <= count; ++id) {
        TAdresse a;
        a.ID = id;
        // Comes before the kind is filled in, because fillPerson() and fillCompany() both read the
        // category.
        a.set(fKategorie, category(rnd));

        const Kind k = kind(rnd);
        QString companyDomain;
        if (k == Kind::Company)
            companyDomain = fillCompany(rnd, a);
        else
            fillPerson(rnd, a, k);
        const bool person = k == Kind::Man || k == Kind::Woman;

        // 0..95 is Germany, 96 and 97 Switzerland, 98 and 99 Austria. The town chosen here is kept
        // as a pointer, since the phone and fax numbers further down need its dialling code.
        const int country = rnd.below(100);
        const Town *town;
        if (country < 96) {
            town = &rnd.pickTown(kGermanTowns);
            a.set(fLand, QStringLiteral("D"));
            // The span is raised by one because below() excludes its limit. Dresden gives 1067 to
            // 1327, padded to "01067" to "01327"; the four-digit Swiss and Austrian codes below
            // need no padding.
            a.set(fPLZ, QString::number(town->plz + rnd.below(town->span + 1)).rightJustified(5, u'0'));
        } else {
            const bool swiss = country < 98;
            town = swiss ? &rnd.pickTown(kSwissTowns) : &rnd.pickTown(kAustrianTowns);
            a.set(fLand, swiss ? QStringLiteral("CH") : QStringLiteral("A"));
            a.set(fStaat, swiss ? QStringLiteral("Schweiz") : QStringLiteral("Österreich"));
            a.set(fPLZ, QString::number(town->plz + rnd.below(town->span + 1)));
        }
        a.set(fOrt, QString::fromUtf8(town->name));
        a.set(fStrasse, street(rnd));
        // Swiss spelling has no ß, so "Lindenstraße 5" becomes "Lindenstrasse 5". This needs both
        // the country and the street to be set already.
        if (a[fLand] == QLatin1String("CH"))
            a.set(fStrasse, a.value(fStrasse).replace(u'ß', QLatin1String("ss")));
        if (rnd.percent(5))
            a.set(fZusatz, rnd.pick(kExtraLines));

        if (person && rnd.percent(50))
            a.set(fGeboren, birthDate(rnd));

        if (rnd.percent(60))
            a.set(fTelefon1, phone(rnd, *town));
        if (rnd.percent(10))
            a.set(fTelefon2, phone(rnd, *town));
        if (person && rnd.percent(25))
            a.set(fHandy, rnd.pick(kMobilePrefixes) + u'/' + digits(rnd, 7 + rnd.below(2)));
        // Companies get two chances: 60 percent from the first draw and 5 percent of the remaining
        // 40 from the second, 62 percent in all. Other kinds have only the 5 percent.
        if ((k == Kind::Company && rnd.percent(60)) || rnd.percent(5))
            a.set(fFax, phone(rnd, *town));

        if (rnd.percent(40)) {
            // A domain is drawn for companies too, although theirs is replaced a few lines below.
            // Skipping the draw for them would shift the sequence.
            QString domain = rnd.pick(kMailDomains);
            QString local;
            if (k == Kind::Company) {
                local = QStringLiteral("info");
                domain = companyDomain;
            } else if (person)
                local = mailFold(a[fVorname]) + u'.' + mailFold(a[fName]);
            else
                local = QStringLiteral("familie.") + mailFold(a[fName]);
            a.set(feMail, local + u'@' + domain);
            // Sits inside the block for the first address, so a second one never stands alone. It
            // uses the folded initial, which may have two letters: "Änne Koch" gives "ae.koch".
            if (person && rnd.percent(10))
                a.set(feMail2, mailFold(a[fVorname].left(1)) + u'.' + mailFold(a[fName]) + u'@'
                    + rnd.pick(kMailDomains));
        }
        if (k == Kind::Company && rnd.percent(50))
            a.set(fInternet, QStringLiteral("www.") + companyDomain);

        if (rnd.percent(15))
            a.set(fStichwort, rnd.pick(kKeywords));
        if (rnd.percent(5))
            a.set(fAnmerkung1, rnd.pick(kInfoLines));
        if (rnd.percent(15))
            a.set(fInfo, info(rnd));
        if (rnd.percent(10)) {
            a.set(fFeld1, QStringLiteral("KD-") + digits(rnd, 5));
            // The two further fields are filled only along with the first. They are drawn
            // independently of each other and may hold the same value.
            if (rnd.percent(50))
                a.set(fFeld2, rnd.pick(kUserValues));
            if (rnd.percent(20))
                a.set(fFeld3, rnd.pick(kUserValues));
        }

        const int createDay = rnd.below(dayRange + 1);
        // Seconds of the day from 7:00:00 up to and including 22:59:59.
        const int createSecond = rnd.between(7 * 3600, 23 * 3600 - 1);
        a.set(fCreateTime, stamp(firstDay.addDays(createDay), createSecond));
        // The limit shrinks with the creation day, so that the sum never passes the last day:
        // created on day 4048, only below(1) = 0 is left. The draw can give 0 as well, so somewhat
        // more than 40 percent of the records count as unchanged.
        const int laterDays = rnd.percent(40) ? 0 : rnd.below(dayRange - createDay + 1);
        // With no days in between, the creation stamp is copied. A new time of day could fall
        // before the creation on that same day; from the next day on any time is later.
        a.set(fLastTime, laterDays == 0
            ? a[fCreateTime]
            : stamp(firstDay.addDays(createDay + laterDays), rnd.between(7 * 3600, 23 * 3600 - 1)));
        if (person && rnd.percent(3))
            a.set(fNextRemind, QString::number(rnd.below(365)));

        result.push_back(std::move(a));
    }
    return result;
}

// Uses the default seed, so equal counts append equal records. IDs run from 1 to count whatever
// the book already holds, which makes count the highest one to note. filled() comes last, when all
// the records are in.
void appendGenerated(AddressBook &book, int count)
{
    for (TAdresse &a : generateAddresses(count))
        book.append(std::move(a));
    book.noteId(count);
    book.filled();
}

namespace {

// Finds the line that starts with the key and converts its kB figure: "VmRSS:   20480 kB" gives
// 20.0. The key has to include the colon, since the text after it must begin with the blanks and
// the number. An unreadable file and a missing line both give 0.
double statusValueMiB(const char *key, const QString &process = QStringLiteral("self"))
{
    QFile status(QStringLiteral("/proc/") + process + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(strlen(key))).trimmed().split(' ').value(0).toDouble()
                   / 1024.0;
    return 0;
}

} // namespace

double residentMemoryMiB()
{
    return statusValueMiB("VmRSS:");
}

double peakMemoryMiB()
{
    return statusValueMiB("VmHWM:");
}

// Has to be asked while the other process still exists; once its status file or the line in it is
// gone, the result is 0.
double peakMemoryMiBOf(qint64 pid)
{
    return statusValueMiB("VmHWM:", QString::number(pid));
}

void resetPeakMemory()
{
    // Freed heap goes back first, so that the peak counts only what follows.
    malloc_trim(0);
    // "5" sets the peak back to the resident set (Linux 4.0 and later).
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // If the file can't be opened, the peak stays as it was and later readings include the earlier
    // use. The write is buffered and reaches the kernel when the QFile closes at the end of the
    // function.
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Creates the file on the first call for a size and returns the stored entry afterwards. The entry
// is added last, so a found one is complete. The maps are shared by all calls without a lock, so
// calls must not overlap.
const GeneratedDataFile &generatedDataFile(int count)
{
    // Owns the directories: a QTemporaryDir deletes its directory when it is destroyed, so it has
    // to stay alive as long as the paths are in use, here until the program ends.
    static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
    // Callers keep references to these entries. A std::map leaves its elements in place when
    // others are added, so a reference stays valid after a call for another size.
    static std::map<int, GeneratedDataFile> files;
    auto found = files.find(count);
    if (found != files.end())
        return found->second;
    auto &dir = dirs[count];
    dir = std::make_unique<QTemporaryDir>();
    GeneratedDataFile f;
    f.directory = dir->path() + u'/';
    f.path = f.directory + QStringLiteral("VLD20.HDB");
    {
        // Lives in a block of its own, so that its records are released before the size is read
        // and the file is gone through once.
        AddressBook book;
        appendGenerated(book, count);
        DataFile::writeFile(f.path, book);
    }
    f.bytes = QFileInfo(f.path).size();
    // Read once, so that the first measurement finds it as the later ones do.
    readAndSplitIntoViews(f.path);
    return files.emplace(count, f).first->second;
}

// Reads the file in one go and counts its values. Each line gives one value more than it has
// separators, so "a", 0x01, 0x01, "b" counts as three with an empty one in the middle, and an
// empty line counts as one. A file that can't be opened gives 0, as does an empty one.
size_t readAndSplitIntoViews(const QString &path)
{
    const std::string name = QFile::encodeName(path).toStdString();
    std::FILE *file = std::fopen(name.c_str(), "rb");
    if (!file)
        return 0;
    std::string bytes;
    std::fseek(file, 0, SEEK_END);
    bytes.resize(size_t(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    // Cuts the buffer to what was really read, so that a short read leaves no filler bytes to be
    // counted. This has to happen before any views are taken, as they point into the buffer.
    bytes.resize(got);

    // The values of one line at a time, as a reader hands each line on.
    std::vector<std::string_view> values;
    // Allocated once for all lines: clear() keeps the capacity, so the vector grows again only for
    // a line with more values than any before it.
    values.reserve(64);
    size_t count = 0;
    const std::string_view all(bytes);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find("\r\n", start);
        // The last line may lack its CR LF and then reaches to the end of the data. If the file
        // does end with CR LF, start equals the size afterwards and the loop stops without
        // counting an extra empty line.
        if (end == std::string_view::npos)
            end = all.size();
        const std::string_view line = all.substr(start, end - start);
        values.clear();
        size_t from = 0;
        for (size_t sep; (sep = line.find('\x01', from)) != std::string_view::npos; from = sep + 1)
            values.push_back(line.substr(from, sep - from));
        // The rest after the last separator, or the whole line if it has none. It is added even
        // when empty, which is why each line counts at least once.
        values.push_back(line.substr(from));
        count += values.size();
        start = end + 2;
    }
    return count;
}
