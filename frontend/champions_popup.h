// The champions popup (111): the local profiles by how far they got in the story.
#pragma once

void championsPopup();
