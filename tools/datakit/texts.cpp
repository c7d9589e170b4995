// Writes the game's text table, data/texts/codetexts.txt: every player-readable word, in English.
#include <string>

#include "tools/datakit/kit.h"

namespace kit {
namespace {

// One file line each. "%n" breaks a line only in the texts drawn as paragraphs; everything the
// code upper-cases stays ASCII. The file is Latin-1, so keep to one byte per character.
const char* const kTextTable = R"(# codetexts.txt - generated; key=value, Latin-1, no blanks around =

# Loading screen and pause
loading=Loading...
pause=Pause
clicktocontinue=Click to continue

# Main menu
startgame=Start game
options=Options
welcome=WELCOME
defaultplayer=GUEST
player=Player
champions=Champions
credits=Credits
end=Exit

# Player manager, name entry and delete question
playermenu=Players
game=Level
points=Points
newplayer=New player
delete=Delete
enterplayername=Enter your name:
delplayersure=Delete this player?
delplayersure2=All progress will be lost.
noname=Nameless

# Buttons shared by many popups
ok=OK
back=Back
yes=Yes
no=No
next=Next
play=Play
continue=Continue

# Champions
rank=Rank
name=Name
level=Level

# Options
sound=Sound effects
music=Music
quiet=quiet
loud=loud
fullscreen=Full screen

# Credits
creditstitle=Credits
creditstext=KORVALO%n%nA match-three journey over one hundred levels%n%nIdea, design and code: the Korvalo workshop%nPictures, sounds and music: made in-house%nPublished by Vantohaus%n%nThank you for playing!

# Map help
helproadmaptitle=The map
helproadmaptext=Each marker on the map is one level.%nThe glowing marker is the one to play next.%nPoint at a marker to see its best time,%nclick it to look at the level and play it.%n%nStart game plays your current level,%nMenu takes you back to the main menu.

# Exit, new game, resume and in-game menu
exitquestion=Quit the game?
exitsure=Do you really want to quit?
exitsave=Your progress will be saved.
newgame=New game
newgame2=Start the story anew?
newgame3=Your story progress is lost.
newgame4=Are you sure?
resumegame=Resume
wantresume=Continue your story
wantresume2=or start a new game?
menu=Menu
help=Help
roadmap=Map

# Map screen and level popup
week=Stage
besttime=Best
by=by
nobesttime=No best time yet
alllevelsdone=All levels done!

# Level complete
dayover=Level complete!
newbesttime=New best time
timebonus=Time bonus
minutes=minutes
notimebonus=No time bonus
clearedobjects=Cleared items
smasheddirt=Removed moss
pointsinthisgame=Points this level

# Help pages
helpdirttitle=Moss
helpdirttext=Moss grows on some cells of the board. Clear an item that%nstands on moss and the moss is scrubbed away. A level is won%nwhen the moss is gone and every count in the top bar is met.%nFinish quickly and a time bonus is yours.
helpgametypestitle=Three ways to play
helpgametypestext=Choose a mode with the buttons below or the keys 1 to 3:%nswap two neighbours to line up three, drag a chain over%nmatching items, or click a group of three or more.
helpswapmode=Swap
helpchainmode=Chain
helpgroupmode=Group
helpbombstitle=Bombs
helpbombstext=Chain five or more of these items%nand a bomb stays behind.%n%nMake the bomb part of a match%nto set it off: it clears all%nitems around it.
helppustitle=Power-ups
helppustext=Beetles live on some boards. Clear the items%nunder a beetle until it reaches the bottom%nand runs off: it fills the holder of its colour.%n%nClick a full holder to use its power:%nstrike, shuffle, moss sweep or dynamite.
helpstonetitle=Stones
helpstonetext=Stones block their column. Clear%nan item right next to a stone%nto break it. Some power-ups break%nstones as well.
)";

}  // namespace

// The table is a raw string, so its line breaks are the file's line breaks and backslash escapes
// are not processed: a typed \n would land in the file as two characters. A paragraph break inside
// a value must therefore be %n, which is written out as it stands, while a real line break would
// cut the entry in two. The text begins right after the opening bracket, so the file has no blank
// first line. Keys and words can differ: `game` holds Level, `week` holds Stage and
// `helpdirttitle` holds Moss, so change the wording on the right and leave the key alone.
void makeTexts(const Output& out) { writeFileBytes(out.dataDir / "texts" / "codetexts.txt", kTextTable); }

}  // namespace kit
