/*
 * Fills the game's texts for one language. The fields hold English before the constructor's body
 * runs; languageOf then reduces the device's tag to a listed code, and the matching use function
 * overwrites the fields. A field that such a function leaves out therefore stays English instead
 * of turning up empty.
 */
#include "game/Text.h"

#include "game/BuildSettings.h"

#include <algorithm>
#include <cctype>

// Pointers to members, so one loop can visit the same fields in any Text object. A new text needs
// an entry here and a larger array size, here and in the header; left out, it would be missed by
// the walks that decide which characters the font must hold.
const std::array<std::string Text::*, 30> Text::FIELDS = {
    &Text::credits,
    &Text::rateMe,
    &Text::yes,
    &Text::no,
    &Text::later,
    &Text::yourHighScores,
    &Text::gameOver,
    &Text::score,
    &Text::pleaseWait,
    &Text::touchToRestart,
    &Text::tip,
    &Text::only3fingersAllowed,
    &Text::timeLeft,
    &Text::touch3CirclesToStart,
    &Text::bonusIncrement,
    &Text::easyMode,
    &Text::normalMode,
    &Text::hardMode,
    &Text::soundsBySFX,
    &Text::requestingGlobalHighscores,
    &Text::noGlobalHighscoresAvailable,
    &Text::todaysGlobalScores,
    &Text::modeLocked,
    &Text::leaderboardTitle,
    &Text::achievementsTitle,
    &Text::noGamesYet,
    &Text::pointsIn,
    &Text::achievementReached,
    &Text::achievementLocked,
    &Text::unlockedNotice,
};

Text::Text(std::string_view languageCode) {
    // Both "en" and the empty result for an unlisted language match no branch below, so the
    // English texts stay. A new language needs its code in LANGUAGE_CODES as well as a branch
    // here, or languageOf never returns it.
    const std::string_view language = languageOf(languageCode);
    if (language == "de") {
        useGerman();
    } else if (language == "es") {
        useSpanish();
    } else if (language == "pt") {
        usePortuguese();
    } else if (language == "fr") {
        useFrench();
    }
}

std::string_view Text::languageOf(std::string_view languageTag) {
    // Cuts at the first hyphen or underscore: "pt-BR" gives "pt". Without either, find_first_of
    // returns npos and substr takes the whole tag.
    const std::string_view subtag = languageTag.substr(0, languageTag.find_first_of("-_"));
    const auto sameLetters = [subtag](std::string_view code) {
        // The size test must come first, because std::equal reads as many letters from the subtag
        // as the code has. It also keeps "deu" from matching "de", and an empty tag from matching
        // at all.
        return subtag.size() == code.size() &&
               std::equal(code.begin(), code.end(), subtag.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    for (const std::string_view code : LANGUAGE_CODES) {
        // Returns the listed code and not the subtag, so the view stays valid after the caller's
        // tag is gone, and "DE" comes back as "de", which the constructor can compare directly.
        if (sameLetters(code)) return code;
    }
    return {};
}

// The first line brings its own "\n", which puts the site's address on a line of its own. The
// header's English default uses this function too, so the address is the same in every language.
std::string Text::soundsBy(std::string_view firstLine) {
    std::string text{firstLine};
    text += BuildSettings::SOUNDS_SITE_URL;
    return text;
}

// Replaces all 30 texts. Letters such as "ä" and "ü" take two bytes in UTF-8, so a string's size
// is not its number of characters.
void Text::useGerman() {
    credits = "Lumadex\nvon\nKolvenar\n\n\nFolgen (Englisch):";
    rateMe = "Gut gemacht!\n\nTust du mir den Gefallen\nund bewertest das Spiel?";
    yes = "Ja";
    no = "Nein";
    later = "Später";
    yourHighScores = "Deine Hiscores";
    gameOver = "Game Over";
    // The space at the end is part of the text, as in the other labels that end in a colon; keep
    // it when changing the wording.
    score = "Punkte: ";
    pleaseWait = "Bitte warten: ";
    touchToRestart = "Für neustart\nBildschirm berühren";
    tip = "TIPP: Benutze beide\nHände und wische!";
    only3fingersAllowed = "Nur 3 Finger erlaubt!";
    timeLeft = "Zeit: ";
    touch3CirclesToStart = "Berühre die 3 Kreise\num zu starten!";
    bonusIncrement = "Zeitbonus: ";
    easyMode = "Einfach";
    normalMode = "Normal";
    hardMode = "Schwer";
    soundsBySFX = soundsBy("Sounds von\n");
    requestingGlobalHighscores = "Highscoreanbrage läuft";
    noGlobalHighscoresAvailable = "Globale highscores\nnicht verfügbar";
    todaysGlobalScores = "Heutige Globale\nHighscores";
    modeLocked = "Gesperrt";
    leaderboardTitle = "Bestenliste";
    achievementsTitle = "Erfolge";
    noGamesYet = "Noch keine Spiele";
    // Needs its space on both sides, as it stands between a number and a mode title: 50, this text
    // and easyMode give "50 Punkte in Einfach".
    pointsIn = " Punkte in ";
    achievementReached = "Erreicht";
    achievementLocked = "Gesperrt";
    unlockedNotice = "Freigeschaltet: ";
}

// Also replaces all 30 texts, so no English remains from the defaults.
void Text::useSpanish() {
    credits = "Lumadex\npor\nKolvenar\n\n\nSígueme:";
    rateMe = "Bien hecho!\n\nPodrías hacerme un favor\ny votar este juego?";
    yes = "Sí";
    no = "No";
    later = "Más tarde";
    yourHighScores = "Tus puntuaciones más altas";
    gameOver = "Fin del juego";
    score = "Puntuación: ";
    pleaseWait = "Por favor espera: ";
    touchToRestart = "Presiona la pantalla para reiniciar";
    tip = "TIP: Usa las dos manos y toca!";
    only3fingersAllowed = "Solo se permiten 3 dedos!";
    timeLeft = "Tiempo restante: ";
    touch3CirclesToStart = "Presiona los 3 circulos\npara empezar!";
    bonusIncrement = "Tiempo extra: ";
    easyMode = "Fácil";
    normalMode = "Normal";
    hardMode = "Difícil";
    soundsBySFX = soundsBy("Sonidos por\n");
    requestingGlobalHighscores = "Obteniendo puntuaciones globales";
    noGlobalHighscoresAvailable = "No hay puntuaciones globales disponibles";
    todaysGlobalScores = "Puntuaciones globales\ndel dia";
    modeLocked = "Bloqueado";
    leaderboardTitle = "Puntuaciones";
    achievementsTitle = "Logros";
    noGamesYet = "Aún no hay partidas";
    pointsIn = " puntos en ";
    achievementReached = "Conseguido";
    achievementLocked = "Bloqueado";
    unlockedNotice = "Desbloqueado: ";
}

// Chosen for every Portuguese tag: "pt-BR" and "pt-PT" both get these texts, since the region is
// cut off.
void Text::usePortuguese() {
    credits = "Lumadex\npor\nKolvenar\n\n\nSiga-me:";
    rateMe = "Muito bem!\n\nVocê me faria um favor\ne avaliaria o jogo?";
    yes = "Sim";
    no = "Não";
    later = "Depois";
    yourHighScores = "Suas pontuações";
    gameOver = "Fim de Jogo";
    score = "Pontos: ";
    pleaseWait = "Por favor aguarde: ";
    touchToRestart = "Toque a tela para recomeçar";
    tip = "DICA: Use ambas as mãos e deslize!";
    only3fingersAllowed = "Apenas 3 dedos são permitidos!";
    timeLeft = "Tempo restante: ";
    touch3CirclesToStart = "Toque todos os 3 círculos\npara começar!";
    bonusIncrement = "Bônus por tempo: ";
    easyMode = "Fácil";
    normalMode = "Normal";
    hardMode = "Difícil";
    soundsBySFX = soundsBy("Sons por\n");
    requestingGlobalHighscores = "Solicitando pontuações globais";
    noGlobalHighscoresAvailable = "Nenhuma pontuação global disponível";
    todaysGlobalScores = "Pontuações Globais\nde Hoje";
    modeLocked = "Trancado";
    leaderboardTitle = "Pontuações";
    achievementsTitle = "Conquistas";
    noGamesYet = "Nenhum jogo ainda";
    pointsIn = " pontos em ";
    achievementReached = "Conquistado";
    achievementLocked = "Trancado";
    unlockedNotice = "Desbloqueado: ";
}

// French keeps the English time-bonus prefix and locked-mode text.
void Text::useFrench() {
    // A letter that no text has used so far, apart from those in EXTRA_FONT_CHARACTERS, needs the
    // font baked again before it can be shown.
    credits = "Lumadex\nde\nKolvenar\n\n\nSuivre (Anglais):";
    rateMe = "Bien fait!\n\nTu me fais une faveur\net évalues le jeu?";
    yes = "Oui";
    no = "Non";
    later = "Plus\ntard";
    yourHighScores = "Ton meilleur score";
    gameOver = "Game Over";
    score = "Points: ";
    pleaseWait = "Attends s'il te plaît: ";
    touchToRestart = "Touche l'écran\npour recommencer";
    tip = "ASTUCE: Utilise les\ndeux mains et essuyer!";
    only3fingersAllowed = "Seulement 3 doigts!";
    timeLeft = "Temps: ";
    touch3CirclesToStart = "Touche les 3 cercles!";
    easyMode = "Simple";
    normalMode = "Normal";
    hardMode = "Difficile";
    soundsBySFX = soundsBy("Sons par\n");
    requestingGlobalHighscores = "Demande scores";
    noGlobalHighscoresAvailable = "Scores globaux\nindisponible";
    todaysGlobalScores = "scores élevés dans\nle monde d'aujourd'hui";
    leaderboardTitle = "Meilleurs scores";
    achievementsTitle = "Succès";
    noGamesYet = "Pas encore de partie";
    pointsIn = " points en ";
    achievementReached = "Obtenu";
    // Set apart from modeLocked: a locked achievement is shown in French although a locked mode is
    // not.
    achievementLocked = "Verrouillé";
    unlockedNotice = "Débloqué : ";
}
