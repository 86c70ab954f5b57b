// The settings file: byte layout, reading, writing and the mending of bad files.
#include <gtest/gtest.h>

#include <dirent.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "gst_configure.h"

namespace {

using Octets = std::vector<unsigned char>;

// Splits each value into four bytes, highest first, by shifting 24, 16, 8 and 0 bits. For example
// 306, which is 0x132, gives 00 00 01 32. The result is four times as long as the input, so the 21
// values of a full record give 84 bytes.
Octets gros_boutiste(const std::vector<Sint32> &valeurs)
{
    Octets octets;
    for (Sint32 v : valeurs) {
        // The shifts work on the unsigned bit pattern, so negative values keep their two's
        // complement form: -1 becomes FF FF FF FF and -5 becomes FF FF FF FB.
        const auto u = static_cast<Uint32>(v);
        for (int decalage = 24; decalage >= 0; decalage -= 8)
            octets.push_back(static_cast<unsigned char>(u >> decalage));
    }
    return octets;
}

const std::vector<Sint32> valeurs_defaut = {50,  5,   100, 1,   5,   65,  25,  100, 128, 115, 113,
                                            122, 100, 9,   306, 258, 260, 264, 262, 271, 256};

// Every test runs in a fresh directory of its own, since the file name is fixed.
class Configuration : public ::testing::Test {
protected:
    // The old working directory is saved before the change so that TearDown can return to it. The
    // records are global and outlive a test, hence the reset to defaults at both ends.
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // buffer and holds the real name afterwards.
        std::array<char, 64> modele{};
        snprintf(modele.data(), modele.size(), "/tmp/dynoclast-config-XXXXXX");
        ASSERT_NE(mkdtemp(modele.data()), nullptr);
        dossier = modele.data();
        ASSERT_EQ(getcwd(ancien.data(), ancien.size()), ancien.data());
        ASSERT_EQ(chdir(dossier.c_str()), 0);
        config_defauts();
    }

    void TearDown() override
    {
        // Leaving the directory comes first: the path removed below is the one the test has been
        // working in.
        ASSERT_EQ(chdir(ancien.data()), 0);
        std::string commande = "rm -rf '" + dossier + "'";
        ASSERT_EQ(system(commande.c_str()), 0);
        config_defauts();
    }

    // Replaces the whole file with these bytes. The stream closes when it goes out of scope, so
    // the bytes are written out before the caller goes on to config_charge.
    static void ecrit(const Octets &octets)
    {
        std::ofstream f(CONFIG_FICHIER, std::ios::binary);
        f.write(reinterpret_cast<const char *>(octets.data()),
                static_cast<std::streamsize>(octets.size()));
    }

    // Returns the whole file, or an empty vector when it cannot be opened, so a missing file shows
    // up as a mismatch in the comparison.
    static Octets lit()
    {
        std::ifstream f(CONFIG_FICHIER, std::ios::binary);
        return Octets(std::istreambuf_iterator<char>(f), {});
    }

    // Gathers the global records in file order: nine consecutive Sint32 starting at
    // vitesse_joueurs, then the two rows of six keys. The settings must stay contiguous and in
    // this order in config, or the indexes no longer match valeurs_defaut.
    static std::vector<Sint32> en_memoire()
    {
        std::vector<Sint32> v(&config.vitesse_joueurs, &config.vitesse_joueurs + 9);
        v.insert(v.end(), &config_touches_joueurs[0][0], &config_touches_joueurs[0][0] + 12);
        return v;
    }

    std::string dossier;
    std::array<char, 4096> ancien{};
};

TEST_F(Configuration, DefaultRecordWritesTheDocumentedBytes)
{
    ASSERT_EQ(config_sauve(), 1);
    // Spelled out by hand instead of built with gros_boutiste, so a mistake in that helper cannot
    // hide the same mistake in the writer. The value 306 at index 14, for instance, stands at
    // offset 56 as 00 00 01 32.
    const Octets attendu = {
        0x00, 0x00, 0x00, 0x32, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00, 0x19, 0x00, 0x00,
        0x00, 0x64, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x73, 0x00, 0x00, 0x00, 0x71, 0x00,
        0x00, 0x00, 0x7A, 0x00, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x01, 0x32,
        0x00, 0x00, 0x01, 0x02, 0x00, 0x00, 0x01, 0x04, 0x00, 0x00, 0x01, 0x08, 0x00, 0x00, 0x01,
        0x06, 0x00, 0x00, 0x01, 0x0F, 0x00, 0x00, 0x01, 0x00};
    EXPECT_EQ(lit(), attendu);
}

struct CasFichier {
    const char *nom;
    std::vector<Sint32> valeurs;  // written big-endian
    // Counted in bytes, not values: -1 leaves 83 of the 84 bytes, so only the last value is torn.
    int octets_en_plus;           // > 0: garbage appended; < 0: bytes cut off the end
    std::vector<Sint32> attendu;  // the records after reading
    bool avertissement;           // whether something is reported on standard error
};

class LectureFichier : public Configuration, public ::testing::WithParamInterface<CasFichier> {};

TEST_P(LectureFichier, ReadsOrMendsTheFile)
{
    const CasFichier &cas = GetParam();
    Octets octets = gros_boutiste(cas.valeurs);
    if (cas.octets_en_plus > 0) octets.insert(octets.end(), static_cast<size_t>(cas.octets_en_plus), 0xAB);
    if (cas.octets_en_plus < 0) octets.resize(octets.size() - static_cast<size_t>(-cas.octets_en_plus));
    ecrit(octets);

    // The capture starts just before the load and ends just after it, so erreurs holds what
    // config_charge printed and nothing from the set-up.
    testing::internal::CaptureStderr();
    config_charge();
    const std::string erreurs = testing::internal::GetCapturedStderr();

    EXPECT_EQ(en_memoire(), cas.attendu);
    EXPECT_EQ(!erreurs.empty(), cas.avertissement) << erreurs;
    // However many values are mended, the report stays on one line; a silent load has no newline
    // at all.
    EXPECT_LE(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
}

// Takes the vector by value, so the shared constants stay untouched and the caller gets a changed
// copy. The index is not checked and must be below the size of the vector.
std::vector<Sint32> avec(std::vector<Sint32> v, size_t i, Sint32 valeur)
{
    v[i] = valeur;
    return v;
}

// In-range values that differ from valeurs_defaut at each index, so a value the loader skipped
// would show. The settings sit on the ends of their ranges, such as 50 lives, 200 energy and 90
// percent boxes, which checks that the limits themselves are accepted without a report.
const std::vector<Sint32> valeurs_choisies = {0,  50, 200, 0,  0,  90, 0,  25, 0,  273, 274,
                                              276, 275, 32, 13, 97, 98, 99, 100, 101, 8};

// An out-of-range setting goes to the nearer end of its range, as 1000 lives become 50 and 3
// energy becomes 25, while a bad key becomes 0, meaning none. The cases monsters_none and key_none
// show that 0 is a legal value there and gives no warning. The case settings_only holds 36 bytes:
// whole settings without the keys still count as a short file.
INSTANTIATE_TEST_SUITE_P(
    Cas, LectureFichier,
    ::testing::Values(
        CasFichier{"valid", valeurs_choisies, 0, valeurs_choisies, false},
        CasFichier{"longer", valeurs_choisies, 16, valeurs_choisies, false},
        // A short file leaves every default in place, not a torn mix.
        CasFichier{"shorter", valeurs_choisies, -1, valeurs_defaut, true},
        CasFichier{"settings_only", std::vector<Sint32>(valeurs_choisies.begin(), valeurs_choisies.begin() + 9), 0,
                   valeurs_defaut, true},
        CasFichier{"negative_speed", avec(valeurs_defaut, 0, -5), 0, avec(valeurs_defaut, 0, 0), true},
        CasFichier{"huge_lives", avec(valeurs_defaut, 1, 1000), 0, avec(valeurs_defaut, 1, 50), true},
        CasFichier{"low_energy", avec(valeurs_defaut, 2, 3), 0, avec(valeurs_defaut, 2, 25), true},
        CasFichier{"pillars_7", avec(valeurs_defaut, 3, 7), 0, avec(valeurs_defaut, 3, 1), true},
        CasFichier{"monsters_many", avec(valeurs_defaut, 4, 100000), 0, avec(valeurs_defaut, 4, 119), true},
        CasFichier{"monsters_negative", avec(valeurs_defaut, 4, -2), 0, avec(valeurs_defaut, 4, 0), true},
        CasFichier{"monsters_none", avec(valeurs_defaut, 4, 0), 0, avec(valeurs_defaut, 4, 0), false},
        CasFichier{"boxes_91", avec(valeurs_defaut, 5, 91), 0, avec(valeurs_defaut, 5, 90), true},
        CasFichier{"bonus_negative", avec(valeurs_defaut, 6, -1), 0, avec(valeurs_defaut, 6, 0), true},
        CasFichier{"monster_energy", avec(valeurs_defaut, 7, 201), 0, avec(valeurs_defaut, 7, 200), true},
        CasFichier{"volume_minus_one", avec(valeurs_defaut, 8, -1), 0, avec(valeurs_defaut, 8, 0), true},
        CasFichier{"key_out_of_range", avec(valeurs_defaut, 12, SDLK_LAST), 0, avec(valeurs_defaut, 12, 0), true},
        CasFichier{"key_negative", avec(valeurs_defaut, 20, -7), 0, avec(valeurs_defaut, 20, 0), true},
        CasFichier{"key_none", avec(valeurs_defaut, 13, 0), 0, avec(valeurs_defaut, 13, 0), false}),
    [](const ::testing::TestParamInfo<CasFichier> &info) { return std::string(info.param.nom); });

// What the loader prints for each kind of bad file: always one line naming the file.
struct CasRapport {
    const char *nom;
    Octets contenu;
    // Compared whole, including the final newline, so a change of wording in the loader has to be
    // made here too.
    std::string rapport;
};

class RapportLecture : public Configuration, public ::testing::WithParamInterface<CasRapport> {};

TEST_P(RapportLecture, OneLineNamesTheFileAndTheReason)
{
    ecrit(GetParam().contenu);
    testing::internal::CaptureStderr();
    config_charge();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().rapport);
}

// One value for the full record of 21, so the file has the right length and only the ranges can be
// at fault.
std::vector<Sint32> tout(Sint32 valeur)
{
    return std::vector<Sint32>(21, valeur);
}

// Key indexes in the reports count from 0 within a player: index 16 is 9 settings plus 6 keys plus
// 1, hence player II key 1. Several mended values are joined by commas in file order. In all_ff
// each group of four FF bytes reads as -1, and forty_bytes shows that ten complete values are
// still not used when the record is short.
INSTANTIATE_TEST_SUITE_P(
    Cas, RapportLecture,
    ::testing::Values(
        CasRapport{"empty", {}, "dynoclast.conf: only 0 of 84 bytes, keeping the built-in settings\n"},
        CasRapport{"forty_bytes", Octets(40, 0),
                   "dynoclast.conf: only 40 of 84 bytes, keeping the built-in settings\n"},
        CasRapport{"one_setting", gros_boutiste(avec(valeurs_defaut, 8, 129)),
                   "dynoclast.conf: out of range, mended: volume_son 129 -> 128\n"},
        CasRapport{"one_key", gros_boutiste(avec(valeurs_defaut, 16, 1 << 20)),
                   "dynoclast.conf: out of range, mended: player II key 1 1048576 -> none\n"},
        CasRapport{"all_ff", Octets(84, 0xFF),
                   "dynoclast.conf: out of range, mended: vitesse_joueurs -1 -> 0, nombre_vies -1 -> 1, "
                   "energie_joueurs -1 -> 25, position_piliers -1 -> 0, nombre_monstres -1 -> 0, "
                   "pourcentage_cases -1 -> 0, pourcentage_bonus -1 -> 0, energie_monstres -1 -> 25, "
                   "volume_son -1 -> 0, player I key 0 -1 -> none, player I key 1 -1 -> none, "
                   "player I key 2 -1 -> none, player I key 3 -1 -> none, player I key 4 -1 -> none, "
                   "player I key 5 -1 -> none, player II key 0 -1 -> none, player II key 1 -1 -> none, "
                   "player II key 2 -1 -> none, player II key 3 -1 -> none, player II key 4 -1 -> none, "
                   "player II key 5 -1 -> none\n"},
        CasRapport{"all_huge", gros_boutiste(tout(0x7FFFFFFF)),
                   "dynoclast.conf: out of range, mended: vitesse_joueurs 2147483647 -> 200, "
                   "nombre_vies 2147483647 -> 50, energie_joueurs 2147483647 -> 200, "
                   "position_piliers 2147483647 -> 1, nombre_monstres 2147483647 -> 119, "
                   "pourcentage_cases 2147483647 -> 90, pourcentage_bonus 2147483647 -> 90, "
                   "energie_monstres 2147483647 -> 200, volume_son 2147483647 -> 128, "
                   "player I key 0 2147483647 -> none, player I key 1 2147483647 -> none, "
                   "player I key 2 2147483647 -> none, player I key 3 2147483647 -> none, "
                   "player I key 4 2147483647 -> none, player I key 5 2147483647 -> none, "
                   "player II key 0 2147483647 -> none, player II key 1 2147483647 -> none, "
                   "player II key 2 2147483647 -> none, player II key 3 2147483647 -> none, "
                   "player II key 4 2147483647 -> none, player II key 5 2147483647 -> none\n"}),
    [](const ::testing::TestParamInfo<CasRapport> &info) { return std::string(info.param.nom); });

TEST_F(Configuration, HugeAndNegativeExtremesAreClampedToTheRangeEnds)
{
    ecrit(gros_boutiste(tout(0x7FFFFFFF)));
    testing::internal::CaptureStderr();
    config_charge();
    // The text is dropped, since the reports have their own test, but the call is needed to end
    // the capture before the next one starts.
    testing::internal::GetCapturedStderr();
    // The nine settings land on their upper ends; the twelve keys have no such clamping and fall
    // to 0.
    const std::vector<Sint32> hauts = {200, 50, 200, 1, 119, 90, 90, 200, 128, 0, 0,
                                       0,   0,  0,   0, 0,   0,  0,  0,  0,   0};
    EXPECT_EQ(en_memoire(), hauts);

    // The second load runs over the mended highs of the first. All nine settings have a different
    // lower end, so a load that changed nothing would fail the comparison.
    ecrit(gros_boutiste(tout(INT32_MIN)));
    testing::internal::CaptureStderr();
    config_charge();
    testing::internal::GetCapturedStderr();
    const std::vector<Sint32> bas = {0, 1, 25, 0, 0, 0, 0, 25, 0, 0, 0,
                                     0, 0, 0,  0, 0, 0, 0, 0,  0, 0};
    EXPECT_EQ(en_memoire(), bas);
}

TEST_F(Configuration, DirectoryInTheFilesPlaceIsReportedAsSuchAndKeepsTheSettings)
{
    ASSERT_EQ(mkdir(CONFIG_FICHIER, 0755), 0);
    // Nine differs from the default 5, which tells records left alone from records reset to the
    // defaults.
    config.nombre_vies = 9;  // whatever the records hold stays, as with a missing file
    testing::internal::CaptureStderr();
    config_charge();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "dynoclast.conf: cannot read the settings: Is a directory, keeping the built-in "
              "settings\n");
    EXPECT_EQ(en_memoire(), avec(valeurs_defaut, 1, 9));
}

TEST_F(Configuration, NamedPipeInTheFilesPlaceDoesNotHangTheStart)
{
    // Nobody writes to the pipe: a blocking open would wait for ever.
    ASSERT_EQ(mkfifo(CONFIG_FICHIER, 0644), 0);
    testing::internal::CaptureStderr();
    config_charge();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "dynoclast.conf: cannot read the settings: not a regular file, keeping the "
              "built-in settings\n");
    EXPECT_EQ(en_memoire(), valeurs_defaut);
}

TEST_F(Configuration, MissingFileKeepsDefaultsSilently)
{
    testing::internal::CaptureStderr();
    config_charge();
    // Unlike a short file or a directory in its place, an absent file is no error and prints
    // nothing.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(en_memoire(), valeurs_defaut);
}

TEST_F(Configuration, InRangeFileSurvivesReadAndWriteUnchanged)
{
    const Octets octets = gros_boutiste(valeurs_choisies);
    ecrit(octets);
    config_charge();
    // Wiping the records between the loads proves that the saved values come from the second read
    // and not from what the first left in memory.
    config_defauts();
    config_charge();
    ASSERT_EQ(config_sauve(), 1);
    EXPECT_EQ(lit(), octets);
}

TEST_F(Configuration, LongerFileIsCutToItsRecordOnSave)
{
    Octets octets = gros_boutiste(valeurs_choisies);
    const Octets record = octets;
    // Sixteen bytes of 0x11 follow the 84 of the record. The save must leave none of them, so
    // overwriting only the start of the file is not enough.
    octets.resize(100, 0x11);
    ecrit(octets);
    config_charge();
    ASSERT_EQ(config_sauve(), 1);
    EXPECT_EQ(lit(), record);
}

TEST_F(Configuration, ChangedSettingLandsAtItsOffset)
{
    config.nombre_vies = 12;
    config_touches_joueurs[1][4] = SDLK_RETURN;
    ASSERT_EQ(config_sauve(), 1);
    const Octets octets = lit();
    ASSERT_EQ(octets.size(), 84u);
    // Lives are value 1 and fill bytes 4 to 7; the lowest byte comes last, at 7.
    EXPECT_EQ(octets[7], 12);
    // The keys of player II start at 60, after 9 settings and 6 keys of four bytes. Key 4 begins
    // at 76 and its lowest byte is 79, which is enough to hold SDLK_RETURN.
    EXPECT_EQ(octets[60 + 4 * 4 + 3], SDLK_RETURN);
}

// Runs config_sauve and returns what it printed on standard error.
std::string sauve_en_echec(int *resultat)
{
    testing::internal::CaptureStderr();
    *resultat = config_sauve();
    return testing::internal::GetCapturedStderr();
}

// Shared by the failing saves: result 0 and exactly one line that names the file. The reason in
// the line is left open because it depends on which system call failed.
void verifie_echec(int resultat, const std::string &erreurs)
{
    EXPECT_EQ(resultat, 0);
    EXPECT_NE(erreurs.find("dynoclast.conf"), std::string::npos) << erreurs;
    EXPECT_EQ(std::count(erreurs.begin(), erreurs.end(), '\n'), 1) << erreurs;
}

TEST_F(Configuration, WriteCutShortReportsAndKeepsTheOldFile)
{
    const Octets ancien = gros_boutiste(valeurs_choisies);
    ecrit(ancien);
    // A file size limit below 84 bytes makes the write fail part way, as a full disk would.
    struct rlimit limite_avant {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite_avant), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Once it is ignored,
    // the write returns an error that config_sauve can report.
    signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard one stays as it was, so the process may raise the
    // soft limit again without privileges.
    struct rlimit petite = limite_avant;
    petite.rlim_cur = 80;  // below the 84 bytes, above the one-line report
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petite), 0);
    int resultat = -1;
    const std::string erreurs = sauve_en_echec(&resultat);
    // Restored before any check, because the limit covers the whole process and would also hit
    // files that the test framework writes.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite_avant), 0);
    verifie_echec(resultat, erreurs);
    EXPECT_EQ(lit(), ancien);
    // The option -A counts hidden names too, so a temporary file with a leading dot would be
    // noticed. The one entry allowed is the settings file.
    EXPECT_EQ(system("test $(ls -A | wc -l) -eq 1"), 0) << "the temporary file was left behind";
}

TEST_F(Configuration, RenameRefusedReportsAndLeavesNoTemporaryFile)
{
    // A directory in the file's place: the rename over it fails.
    ASSERT_EQ(mkdir(CONFIG_FICHIER, 0755), 0);
    // Neither of the results 0 and 1, so a value that was never assigned cannot pass for an
    // answer.
    int resultat = -1;
    const std::string erreurs = sauve_en_echec(&resultat);
    verifie_echec(resultat, erreurs);
    struct stat etat {};
    ASSERT_EQ(stat(CONFIG_FICHIER, &etat), 0);
    EXPECT_TRUE(S_ISDIR(etat.st_mode));
    EXPECT_EQ(system("test $(ls -A | wc -l) -eq 1"), 0) << "the temporary file was left behind";
}

// -- What a save keeps of the file it writes ------------------------------------------------------

// The player, when the suite runs as root: root writes through any permission, so the save is
// made by an unprivileged user, as a player makes it.
constexpr uid_t UID_JOUEUR = 65534;
constexpr gid_t GID_JOUEUR = 65534;

// In order: nothing there, an ordinary file, a symbolic link to an existing file, a symbolic link
// whose target does not exist yet, and a file with a second hard link.
enum class Forme { aucune, fichier, lien, lien_pendant, lien_dur };

struct CasGarde {
    const char *nom;
    Forme forme;         // what stands under the file's name
    mode_t mode;         // of the file, or of the file the link names
    bool autre;          // the file belongs to another user than the player
    int resultat;        // of config_sauve
    const char *erreur;  // what it prints on standard error
    bool neuf;           // the file then holds the new record, else still the old one
    bool meme_fichier;   // the file must stay the same file (inode); false: either
    // Permission bits expected after the save. A file that did not exist gets 0644, which is 0666
    // less the umask 022 set in SetUp; an existing file keeps its own.
    mode_t mode_apres;
};

const char *const REFUS = "dynoclast.conf: cannot write the settings: Permission denied\n";
const char *const CIBLE = "../ailleurs/reglages";  // relative to the link's own directory

// GoogleTest uses this to print the parameter in its messages, giving the name of the case instead
// of a dump of the raw bytes.
std::ostream &operator<<(std::ostream &flux, const CasGarde &cas)
{
    return flux << cas.nom;
}

class GardeFichier : public Configuration, public ::testing::WithParamInterface<CasGarde> {
protected:
    // The directories the player writes in: his own, and the one a link points into.
    void SetUp() override
    {
        Configuration::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be asked
        // for here before going on.
        if (HasFatalFailure()) return;
        // A fixed mask makes the mode of newly created files the same whatever the user's shell
        // has set.
        umask(022);
        // mkdtemp makes the directory with mode 0700, and the player, a different user when the
        // suite runs as root, could not pass through it.
        ASSERT_EQ(chmod(".", 0755), 0);
        for (const char *nom : {"joueur", "ailleurs"}) {
            ASSERT_EQ(mkdir(nom, 0755), 0);
            // Owning the directory lets the player create and rename files in it, so a refused
            // save comes from the file's own permissions and not from the directory's.
            ASSERT_EQ(chown(nom, joueur_uid, joueur_gid), 0);
        }
    }

    // Creates a file with the given content, mode and owner. The inner block closes the stream,
    // and so flushes it, before the mode changes. The explicit chmod is needed because creation is
    // subject to the umask, which would turn 0666 into 0644.
    static void pose(const char *chemin, const Octets &octets, mode_t mode, bool autre)
    {
        {
            std::ofstream f(chemin, std::ios::binary);
            f.write(reinterpret_cast<const char *>(octets.data()),
                    static_cast<std::streamsize>(octets.size()));
        }
        ASSERT_EQ(chmod(chemin, mode), 0);
        ASSERT_EQ(chown(chemin, autre ? getuid() : joueur_uid, autre ? getgid() : joueur_gid), 0);
    }

    static Octets contenu(const char *chemin)
    {
        std::ifstream f(chemin, std::ios::binary);
        return Octets(std::istreambuf_iterator<char>(f), {});
    }

    // Lists the names in a directory, hidden ones included, so leftovers show up in a plain set
    // comparison. A directory that cannot be opened gives an empty set.
    static std::set<std::string> noms(const char *dossier)
    {
        std::set<std::string> resultat;
        DIR *d = opendir(dossier);
        if (d == nullptr) return resultat;
        while (const dirent *entree = readdir(d))
            if (strcmp(entree->d_name, ".") != 0 && strcmp(entree->d_name, "..") != 0)
                resultat.insert(entree->d_name);
        closedir(d);
        return resultat;
    }

    // config_sauve run by the player in his directory, in a child process: its result, and
    // what it printed on standard error.
    static int sauve_en_joueur(std::string *erreurs)
    {
        // The fork confines the change of directory and user to the child, which inherits the
        // records as the test has set them. The child's exit status carries the result back: 0 or
        // 1 from config_sauve, 90 or 91 when its preparation failed, and -1 when the pipe, the
        // fork or the wait went wrong.
        std::array<int, 2> tube{};
        if (pipe(tube.data()) != 0) return -1;
        const pid_t fils = fork();
        if (fils == 0) {
            close(tube[0]);
            dup2(tube[1], STDERR_FILENO);
            close(tube[1]);
            if (chdir("joueur") != 0) _exit(90);
            // The order matters: groups and gid must be dropped while the process is still root,
            // since after setuid it may no longer change them. Without root there is nothing to
            // drop, and the child runs as the current user.
            if (geteuid() == 0 &&
                (setgroups(0, nullptr) != 0 || setgid(GID_JOUEUR) != 0 || setuid(UID_JOUEUR) != 0))
                _exit(91);
            // Leaves without running exit handlers or flushing stdio buffers copied from the
            // parent, which would otherwise repeat the output of the test program.
            _exit(config_sauve());
        }
        // The parent's copy of the write end must go first; while it is open, the read loop below
        // never sees the end of the data.
        close(tube[1]);
        std::array<char, 256> morceau{};
        ssize_t n = 0;
        // Reads to the end before waiting for the child, so a long message cannot fill the pipe
        // and leave both processes waiting on each other.
        while ((n = read(tube[0], morceau.data(), morceau.size())) > 0)
            erreurs->append(morceau.data(), static_cast<size_t>(n));
        close(tube[0]);
        int etat = 0;
        if (fils < 0 || waitpid(fils, &etat, 0) != fils || !WIFEXITED(etat)) return -1;
        return WEXITSTATUS(etat);
    }

    static const uid_t joueur_uid;
    static const gid_t joueur_gid;
};

// Decided once at program start: under root the player is the unprivileged user, otherwise whoever
// runs the suite, for whom the chown calls to his own ids change nothing.
const uid_t GardeFichier::joueur_uid = geteuid() == 0 ? UID_JOUEUR : geteuid();
const gid_t GardeFichier::joueur_gid = geteuid() == 0 ? GID_JOUEUR : getegid();

TEST_P(GardeFichier, SaveChangesTheBytesAndNothingElseAboutTheFile)
{
    const CasGarde &cas = GetParam();
    if (cas.autre && geteuid() != 0) GTEST_SKIP() << "only root can give the file another owner";
    const Octets ancien = gros_boutiste(valeurs_choisies);
    const bool par_lien = cas.forme == Forme::lien || cas.forme == Forme::lien_pendant;
    // The real file, never the link, so the checks on bytes, mode, owner and inode below apply to
    // the target.
    const char *const fichier = par_lien ? "ailleurs/reglages" : "joueur/dynoclast.conf";
    if (cas.forme != Forme::aucune && cas.forme != Forme::lien_pendant)
        pose(fichier, ancien, cas.mode, cas.autre);
    if (par_lien) ASSERT_EQ(symlink(CIBLE, "joueur/dynoclast.conf"), 0);
    if (cas.forme == Forme::lien_dur) ASSERT_EQ(link(fichier, "joueur/copie.conf"), 0);
    struct stat avant {};
    // Fails for the two forms where no file exists yet and leaves avant zeroed. Those cases set
    // meme_fichier to false, so its inode is not compared.
    stat(fichier, &avant);

    // The other values are still the defaults from SetUp, so the new record is valeurs_defaut with
    // 12 at index 1, different from the old file in its bytes.
    config.nombre_vies = 12;
    std::string erreurs;
    EXPECT_EQ(sauve_en_joueur(&erreurs), cas.resultat) << erreurs;
    EXPECT_EQ(erreurs, cas.erreur);

    const Octets attendu = cas.neuf ? gros_boutiste(avec(valeurs_defaut, 1, 12)) : ancien;
    EXPECT_EQ(contenu(fichier), attendu);
    struct stat apres {};
    ASSERT_EQ(stat(fichier, &apres), 0);
    if (cas.meme_fichier) EXPECT_EQ(apres.st_ino, avant.st_ino) << "the file was replaced";
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(apres.st_mode & 07777, cas.mode_apres);
    EXPECT_EQ(apres.st_uid, cas.autre ? getuid() : joueur_uid);
    EXPECT_EQ(apres.st_gid, cas.autre ? getgid() : joueur_gid);
    if (par_lien) {
        struct stat lien {};
        ASSERT_EQ(lstat("joueur/dynoclast.conf", &lien), 0);
        EXPECT_TRUE(S_ISLNK(lien.st_mode)) << "the link was replaced";
        // readlink adds no terminator. The zeroed array and the one byte held back keep the text
        // terminated for the comparison below.
        std::array<char, 64> cible{};
        EXPECT_EQ(readlink("joueur/dynoclast.conf", cible.data(), cible.size() - 1),
                  static_cast<ssize_t>(strlen(CIBLE)));
        EXPECT_STREQ(cible.data(), CIBLE);
    }
    if (cas.forme == Forme::lien_dur) {
        // Had the save put a new file under the first name, this second name would still show the
        // old bytes and the link count would be 1.
        EXPECT_EQ(contenu("joueur/copie.conf"), attendu) << "the file's other name was parted";
        EXPECT_EQ(apres.st_nlink, 2u);
    }
    // No temporary file is left beside either.
    std::set<std::string> chez_lui = {"dynoclast.conf"};
    if (cas.forme == Forme::lien_dur) chez_lui.insert("copie.conf");
    EXPECT_EQ(noms("joueur"), chez_lui);
    // A temporary file made beside the link's target would appear here, and one made beside the
    // link in the set above.
    EXPECT_EQ(noms("ailleurs"), par_lien ? std::set<std::string>{"reglages"}
                                         : std::set<std::string>{});
}

// The refused cases cover files the player could replace by a rename, since he owns the directory,
// but may not write: they must stay as they are. With other_owner_writable and hard_link the save
// has to succeed and keep the inode, because a replacement would change the owner or part the two
// names. The remaining cases accept either way of writing, as long as mode, owner and link
// survive.
INSTANTIATE_TEST_SUITE_P(
    Cas, GardeFichier,
    ::testing::Values(
        CasGarde{"plain", Forme::fichier, 0644, false, 1, "", true, false, 0644},
        CasGarde{"missing", Forme::aucune, 0, false, 1, "", true, false, 0644},
        CasGarde{"read_only", Forme::fichier, 0444, false, 0, REFUS, false, true, 0444},
        CasGarde{"other_owner_read_only", Forme::fichier, 0644, true, 0, REFUS, false, true, 0644},
        CasGarde{"other_owner_writable", Forme::fichier, 0666, true, 1, "", true, true, 0666},
        CasGarde{"private", Forme::fichier, 0600, false, 1, "", true, false, 0600},
        CasGarde{"hard_link", Forme::lien_dur, 0644, false, 1, "", true, true, 0644},
        CasGarde{"symbolic_link", Forme::lien, 0640, false, 1, "", true, false, 0640},
        CasGarde{"dangling_link", Forme::lien_pendant, 0, false, 1, "", true, false, 0644},
        CasGarde{"link_to_read_only", Forme::lien, 0444, false, 0, REFUS, false, true, 0444}),
    [](const ::testing::TestParamInfo<CasGarde> &info) { return std::string(info.param.nom); });

}  // namespace
