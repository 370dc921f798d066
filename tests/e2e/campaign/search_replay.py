#!/usr/bin/env python3
"""Writes win_then_lose.replay, the input with which sample_campaign_test plays the bundled
campaign, by searching it: the program is run again and again on the replay found so far, its
state is read, and the next moves are added (perfect gauge timings from the figures of attacker
and target, each ship attacking the nearest enemy it can reach). Each battle is searched from
the save made before it. Takes a while (many runs of the program).

    python3 tests/e2e/campaign/search_replay.py build tests/e2e/campaign/win_then_lose.replay
"""
import json, os, shutil, subprocess, sys, tempfile

B = os.path.abspath(sys.argv[1])
W = tempfile.mkdtemp(prefix='orvane_search_')
# Replay pieces, the same as the C++ tests' helpers.
def wait(ms): return f"wait {ms}\n"
def click(x,y): return f"click {x} {y}\n"
def cell(c,r,vy=0): return click(40*c+20, 40*r+20-vy)
def item(n): return click(150, 60+28*(n-1)+14)
def ack(): return "click 300 500\n"
def ff(): return "keydown ctrl\nwait 50\nkeyup ctrl\n"
def move(c,r,tc,tr,vy=0): return cell(c,r,vy)+ack()+cell(tc,tr,vy)+wait(20)
def stops(a,b): return ack()+wait(a)+ack()+wait(b)+ack()
def undefended(): return ack()*4+wait(50)
# A defence that works for every enemy gauge speed of the sample maps (8..20 ms a unit):
# the first stop between 37 and 94, the second a few units above 0.
def defend(): return ack()+wait(750)+ack()+wait(700)+ack()+ack()+wait(50)
def endturn(): return "rclick 300 500\n"+item(1)+wait(30)
def state(n): return f"state s_{n}.json\n"

def run(replay, savedir, tag='now'):
    d=W+'/run'; shutil.rmtree(d, ignore_errors=True); os.makedirs(d)
    shutil.copytree(savedir, d+'/save') if savedir else os.makedirs(d+'/save')
    open(d+'/r.txt','w').write(replay+f"state {d}/{tag}.json\n")
    r=subprocess.run([B+'/orvane','--headless','--replay',d+'/r.txt','--data',B+'/gamedata','--save-dir',d+'/save'],capture_output=True,text=True,cwd=d)
    if r.returncode!=0: print('RC',r.returncode,r.stderr); sys.exit(1)
    return json.load(open(f'{d}/{tag}.json')), d+'/save'

def dist(a,b): return abs(a[0]-b[0])+abs(a[1]-b[1])
def pos(u): return (u['x'],u['y'])

class View:
    def __init__(s,vx,vy): s.vx,s.vy=vx,vy
    @staticmethod
    def _steer(v, lo, hi, vmax, up, down):
        lo=max(lo,0); hi=min(hi,vmax); out=''
        if lo>hi: raise Exception('cells do not fit the view')
        while v<lo:
            out+=down; v=min(vmax,v+20)
        while v>hi:
            out+=up; v=max(0,v-20)
        return v,out
    def show(s, cells):
        rows=[c[1] for c in cells]; cols=[c[0] for c in cells]
        s.vy,a=View._steer(s.vy, max(40*r-540 for r in rows), min(40*r-20 for r in rows), 600, "key up\n", "key down\n")
        s.vx,b=View._steer(s.vx, max(40*c-510 for c in cols), min(40*c-20 for c in cols), 230, "key left\n", "key right\n")
        return a+b
    def cell(s,c): return click(40*c[0]+20-s.vx, 40*c[1]+20-s.vy)

def gauge_ms(a,e,player):
    h=int((a-e)/2)
    d=20+h if player else 20-h
    return max(1,d)

def player_turn(st, prefer):
    """Plans every ready player ship's action from one state; returns replay text."""
    b=st['battle']; units=b['units']; n=b['unitCount']
    view=View(b['viewX'],b['viewY'])
    out=''
    occupied={pos(units[i]) for i in range(n) if not units[i]['gone']}
    alive={i:dict(units[i]) for i in range(4,n) if not units[i]['gone']}
    fleet=st['fleet']
    for i in range(4):
        u=units[i]
        if u['gone'] or u['actState']!=0: continue
        if i==0: w=fleet['weapons'][0]
        else: w=u['weapon']
        R=w['range']; mv=u['move']; here=pos(u)
        if not alive: break
        # the preferred target if it can be reached this turn, else the nearest enemy
        order=sorted(alive, key=lambda k:(0 if k==prefer else 1, dist(here,pos(alive[k]))))
        plan=None
        for k in order:
            t=pos(alive[k])
            cands=[(x,y) for x in range(20) for y in range(30) if dist(here,(x,y))<=mv and ((x,y)==here or (x,y) not in occupied) and dist((x,y),t)<=R]
            if cands:
                cands.sort(key=lambda c:(-dist(c,t), dist(c,here)))
                plan=(k,cands[0]); break
        if plan is None:
            k=min(alive, key=lambda k:dist(here,pos(alive[k])))
            t=pos(alive[k])
            cands=[(x,y) for x in range(20) for y in range(30) if dist(here,(x,y))<=mv and ((x,y)==here or (x,y) not in occupied)]
            cands.sort(key=lambda c:(dist(c,t), dist(c,here)))
            dest=cands[0]
            out+=view.show([here,dest])+view.cell(here)+ack()+view.cell(dest)+wait(200)+item(3)
            occupied.discard(here); occupied.add(dest)
            continue
        k,dest=plan; t=pos(alive[k])
        out+=view.show([here,dest,t])+view.cell(here)+ack()+view.cell(dest)+wait(200)+item(1)
        if i==0: out+=item(1)
        out+=ack()+view.cell(t)+item(1)
        d=gauge_ms(w['accuracy'], alive[k]['evasion'], True)
        out+=ack()+wait(100*d)+ack()+wait(98*d)+ack()
        dmg=max(1, 2*w['attack']-alive[k]['armour'])
        alive[k]['durability']-=dmg
        out+=ack()
        if alive[k]['durability']<=0:
            out+=ack(); occupied.discard(t); del alive[k]
            if k==prefer or not alive: return out, view  # the battle is won: the story goes on
        out+=wait(30)
        occupied.discard(here); occupied.add(dest)
    return out, view

def play_battle(prefix, savedir, mode='win', prefer=4, limit=400):
    acts=''
    for it in range(limit):
        st,_=run(prefix+acts, savedir)
        s=st['state']
        if s==3:
            b=st['battle']
            if not b['playerPhase']:
                acts+=wait(30); continue
            if b['battlePhase']==4 and st['openMenu']==0:
                acts+=ack(); continue
            if b['battlePhase']==1 and st['openMenu']==0:
                if mode=='lose':
                    acts+="rclick 300 500\n"+item(1)+wait(30); continue
                # view to the top left first time
                text,view=player_turn(st, prefer)
                if not text: acts+="rclick 300 500\n"+item(1)+wait(30); continue
                acts+=text; continue
            print('unexpected battle state', b['battlePhase'], st['openMenu'], st['message']); return acts, st
        elif s==4:
            g=st['attackGauge']; b=st['battle']
            if g['stopCount']==0:
                if b['actingUnit']>=4:
                    tgt=b['units'][b['targetUnit']]
                    d=gauge_ms(g['accuracy'], tgt['evasion'], False)
                    if mode=='lose': acts+=ack()*3
                    else: acts+=ack()+wait(96*d)+ack()+wait(94*d)+ack()
                    continue
                print('player attack scene not planned'); return acts, st
            acts+=ack()+wait(30); continue
        else:
            return acts, st
    return acts, st

RESET ="key up\n"*30+"key left\n"*12
def chapter(k, straight, kaiwa_choice, prefer, mode='win'):
    st,save=run(straight, None)
    assert st['state']==3 and st['mapNumber']==k, (st['state'], st['mapNumber'])
    sd=f'{W}/save{k}'; shutil.rmtree(sd, ignore_errors=True); shutil.copytree(save, sd)
    loaded=wait(1000)+click(370,370)+click(370,340)+ff()+item(kaiwa_choice)+ff()+RESET
    st,_=run(loaded, sd)
    assert st['state']==3 and st['mapNumber']==k, ('loaded', st['state'], st['mapNumber'])
    acts,st=play_battle(loaded, sd, mode, prefer)
    print('chapter',k,'ends in state',st['state'],repr(st['message']),'score',st['fleet']['score'],'lost',st['fleet']['lastBattleLost'])
    return RESET+acts



def main():
    """The story's choices, in order; each battle is searched when the replay reaches it."""
    found = {}
    def acts(n, mode='win'): return found[(n, mode)]
    def state(n): return f"state {n}\n"
    def c(text): return ''.join('# '+l+'\n' for l in text.split('\n'))
    r = c('''The bundled campaign played from the title: every battle won, then the last battle lost from
the save before it. Written by a search that read the game's state before every move (perfect
gauge timings from the figures of attacker and target); write it again when the story before a
battle or a map changes. "state NAME" lines are where the test looks.''')
    r += c('Logo, new game, the opening roll (ten seconds).')+wait(1000)+click(370,340)+wait(10500)+state('story1')
    r += c('Chapter 1. Scout first; the repair: main guns; the conversation: "stay alive", saved to slot 1.')
    r += ff()+item(2)+ff()+state('rep1')+item(1)+ff()+state('kaiwa1')+item(2)
    r += c('The conversation ends; the lesson before the first battle, line by line.')
    r += ack()+ack()+state('lesson0')+ack()*3+state('lesson')+ff()+state('battle1')
    r += c('Battle 1: the vanguard is sunk on turn 4.')
    r += ack()+move(6,3,6,6)+item(3)
    r += move(8,4,10,7)+item(1)+ack()+cell(12,9)+item(1)+stops(1500,1450)+ack()
    r += move(4,4,4,8)+item(3)+wait(50)
    r += stops(2090,2046)+ack()+wait(50)
    r += undefended()*3
    r += ack()+move(6,6,6,6)+item(1)+item(1)+ack()+cell(3,8)+item(1)+stops(1500,1455)+ack()+ack()
    r += move(4,8,4,8)+item(1)+ack()+cell(4,9)+item(1)+stops(2000,1940)+ack()
    r += move(10,7,10,7)+item(1)+ack()+cell(10,8)+item(1)+stops(1800,1746)+ack()+wait(50)
    r += ack()*4+wait(50)+ack()*4+ack()+wait(50)+undefended()
    r += ack()+move(4,8,4,8)+item(1)+ack()+cell(4,9)+item(1)+stops(2000,1940)+ack()+ack()
    r += move(6,6,6,9)+item(1)+item(1)+ack()+cell(10,8)+item(1)+stops(1500,1455)+ack()+ack()
    r += wait(50)+ack()+"key down\n"*10
    r += move(6,4,7,6)+item(1)+item(1)+ack()+cell(7,11)+item(1)+stops(1500,1455)+ack()+ack()+state('after1')
    r += c('Chapter 2. Repair: the escorts\' durability; conversation: "follow Toth".')
    r += ff()+state('rep2')+item(2)+ff()+state('kaiwa2')+item(1)+ff()+state('battle2')
    r += c('Battle 2: six turns held, escort E afloat. The view is set to the top left first.')
    found[(2, 'win')] = chapter(2, r, 1, -1)
    r += acts(2)+state('after2')
    r += c('Chapter 3. The freighter is rescued; repair: the missiles; conversation: a joke.')
    r += ff()+state('choice3')+item(1)+ff()+state('rep3')+item(1)+ff()+state('kaiwa3')+item(1)+ff()+state('battle3')
    r += c('Battle 3: the supply ship is sunk.')
    found[(3, 'win')] = chapter(3, r, 1, 4)
    r += acts(3)+state('after3')
    r += c('Chapter 4. Repair: the freighter\'s parts for the cannon; conversation: a promise.')
    r += ff()+state('rep4')+item(1)+ff()+state('kaiwa4')+item(1)+ff()+state('battle4')
    r += c('Battle 4: five turns held, escort U afloat.')
    found[(4, 'win')] = chapter(4, r, 1, -1)
    r += acts(4)+state('after4')
    r += c('Chapter 5. Repair: the main guns\' hit zone; conversation: "thank you" (saved to slot 1).')
    r += ff()+state('rep5')+item(1)+ff()+state('kaiwa5')+item(1)+ff()+state('battle5')
    r += c('Battle 5: the enemy flagship is sunk.')
    found[(5, 'win')] = chapter(5, r, 1, 4)
    found[(5, 'lose')] = chapter(5, r, 1, 4, 'lose')
    r += acts(5)+state('after5')
    r += c('The commander\'s escape pod; the tally of the battles; she is arrested; the ending roll.')
    r += ack()+state('vesna')+ack()+state('tally')+ack()+state('fate')+item(1)+state('arrest')+ack()+state('home')+ack()+state('ending')
    r += wait(15000)+state('titleAgain')
    r += c('Continue from slot 1: the repair (already done) and the conversation are played again.')
    r += click(370,370)+click(370,340)+state('loaded')+ack()+state('kaiwaAgain')+ack()+item(1)+ack()+ack()+state('resumed')
    r += ack()+state('briefing')+ack()+ack()+state('battle5again')
    r += c('Battle 5 again: every turn ended at once, no defence: lost on time or with the flagship.')
    r += acts(5,'lose')+state('lost5')
    r += ack()+state('retreat')+ack()+state('farewell')+ack()+state('homeAgain')+ack()+state('endingLost')
    r += wait(15000)+state('end')
    with open(sys.argv[2], 'w') as out:
        out.write(r)


if __name__ == '__main__':
    main()
