// The story pages (screen 14): one full-screen picture per stage with a "continue" button.
#pragma once

void screenStoryPrepare();
void screenStoryShow();
// The page of the current profile's StoryPage into imgStory, and back out.
void loadStoryPage();
void unloadStoryPage();
